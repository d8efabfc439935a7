#pragma once

// Crash reports through the analytics client: kept only while crash
// collection is on. Nothing in the game calls it yet.

#include <exception>
#include <string>

namespace game {

class FirebaseCrashalyticsModule {
public:
    // A new report with message `msg` around the error `e`; nothing while
    // collection is off.
    static void LogCrash(const std::string& msg, const std::exception& e);
    static void SetConsent(bool consent);
};

} // namespace game
