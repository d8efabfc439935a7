/*
 * Holds one counter and four flags, starting at 0 and false, and lists them by stored name for
 * code that walks the record.
 */
#pragma once

// Analytics and push-message flags of the save record.

namespace game {

struct FirebaseDataModel {
    double TimesDelayed = 0.0;
    bool HasWrittenRemoteConfig = false;
    bool RemoteConfig_UnlockAllAfterTutorial = false;
    bool RemoteConfig_SkipTutorial = false;
    bool DontAskNotificationsAgain = false;

    // The visitor gets the string, not the member's name, so a member can be renamed while its
    // string stays.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("TimesDelayed", self.TimesDelayed);
        visit("HasWrittenRemoteConfig", self.HasWrittenRemoteConfig);
        visit("RemoteConfig_UnlockAllAfterTutorial", self.RemoteConfig_UnlockAllAfterTutorial);
        visit("RemoteConfig_SkipTutorial", self.RemoteConfig_SkipTutorial);
        visit("DontAskNotificationsAgain", self.DontAskNotificationsAgain);
    }
};

} // namespace game
