#pragma once

// The two remote flags, fetched once per save record into FirebaseDataModel.
// Nothing in the game reads them yet.

#include "engine/async/Task.h"

#include <map>
#include <string>

namespace game {

class FirebaseRemoteConfiguration {
public:
    // "UnlockAllAfterTutorial" and "SkipTutorial", both false.
    static const std::map<std::string, std::string>& defaultData();

    // Once per record: defaults, fetch, activate, then the flags into the
    // record and HasWrittenRemoteConfig set.
    static engine::Task<void> FetchData();
    static bool GetDataBool(const std::string& key);
    static double GetDataDouble(const std::string& key);
};

} // namespace game
