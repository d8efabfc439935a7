#pragma once

// DebugController: switches the developer tools on for testers. Some seconds
// after the main scene starts it reads one key of the player's own backend
// data; when the key is there the debug button is shown. The key is operator
// data: the backend lets players read keys starting with "!" but never write
// them, so only an operator can make an account a tester's.

#include "engine/async/Routine.h"
#include "game/base/Singleton.h"

#include <string>
#include <vector>

// The switch's name is a build setting: a compile definition of
// TICKS_DEBUG_TOOLS_KEY on ticks_services replaces it.
#ifndef TICKS_DEBUG_TOOLS_KEY
#define TICKS_DEBUG_TOOLS_KEY "!DebugTools"
#endif

namespace game {

class DebugButton;

class DebugController : public Singleton<DebugController> {
public:
    // Real seconds after the scene starts before the key is read.
    static constexpr double kCheckDelaySeconds = 5.0;

    // Set by the screen builder; hidden until the mode is on.
    DebugButton* debugButton = nullptr;

    // The key that switches the mode on (a build setting).
    inline static std::string debugKey = TICKS_DEBUG_TOOLS_KEY;

    // The keys asked for: the switch alone.
    std::vector<std::string> debugString{debugKey};

    static bool DebugEnabled() { return debugEnabled; }

    // Off again, as at the first start (tests).
    static void ResetForTests() { debugEnabled = false; }
    // The mode without a backend, for pictures of the panel (tests).
    static void SetEnabledForTests(bool on) { debugEnabled = on; }

protected:
    void Start() override;

private:
    engine::Routine CheckDebug();

    // Kept across scene reloads; only a completed read changes it.
    inline static bool debugEnabled = false;
};

} // namespace game
