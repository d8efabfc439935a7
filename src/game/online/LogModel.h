#pragma once

// LogModel: one record of the remote error log. Stored as a JSON array of
// these under the player-data key "Log File".

#include "game/save/DateTime.h"

#include <optional>
#include <string>

namespace game {

struct LogModel {
    std::string Message;
    // Absent for records written without one.
    std::optional<std::string> StackTrace;
    // The engine's log type: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
    int Type = 0;
    std::string LogTypeName;
    std::string AppVersion;
    DateTime Date;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Message", self.Message);
        visit("StackTrace", self.StackTrace);
        visit("Type", self.Type);
        visit("LogTypeName", self.LogTypeName);
        visit("AppVersion", self.AppVersion);
        visit("Date", self.Date);
    }
};

} // namespace game
