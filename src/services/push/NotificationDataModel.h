#pragma once

// The permission prompt's schedule and texts, from the title data under
// "NotificationText" (set by the operator: ticks-backend title-data set).

#include <string>

namespace game {

struct NotificationDataModel {
    static constexpr const char* kTitleDataKey = "NotificationText";

    float NotifyAfterSeconds = 0.0f;
    float RemindAfterSeconds = 0.0f;
    std::string Title;
    std::string Description;
    std::string YesButton;
    std::string LaterButton;
    std::string NoButton;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("NotifyAfterSeconds", self.NotifyAfterSeconds);
        visit("RemindAfterSeconds", self.RemindAfterSeconds);
        visit("Title", self.Title);
        visit("Description", self.Description);
        visit("YesButton", self.YesButton);
        visit("LaterButton", self.LaterButton);
        visit("NoButton", self.NoButton);
    }
};

// Never filled by anything; kept for the record's shape.
struct NotificationDataLanguage {
    std::string Title;
    std::string Description;
    std::string YesButton;
    std::string LaterButton;
};

} // namespace game
