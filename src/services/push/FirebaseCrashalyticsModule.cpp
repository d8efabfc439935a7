/*
 * Forwards crash reports and the consent switch to the analytics client's crash store.
 */
#include "services/push/FirebaseCrashalyticsModule.h"

#include "game/frame/services/FirebaseController.h"

namespace game {

void FirebaseCrashalyticsModule::LogCrash(const std::string& msg, const std::exception& e) {
    platform::CrashReports& crashes = FirebaseController::Client().crashes();
    // Only the text of e.what() is passed on, not the exception object.
    if (crashes.IsCollectionEnabled()) crashes.LogException(msg, e.what());
}

void FirebaseCrashalyticsModule::SetConsent(bool consent) {
    FirebaseController::Client().crashes().SetCollectionEnabled(consent);
}

} // namespace game
