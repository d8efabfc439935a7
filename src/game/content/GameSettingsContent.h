#pragma once

// The game's own settings from content/game-settings.json: values the
// designer sets on the scenes' objects.
//
//   { "GameController": { "saveCooldown": 60 } }

#include "game/content/ContentSet.h"

namespace game {

struct GameSettingsContent {
    static constexpr const char* kFileName = "game-settings.json";

    // Seconds of real time between autosaves.
    float saveCooldown = 60.0f;

    // Every field is optional; a missing one keeps the value above.
    static GameSettingsContent Read(ContentSet& content);
};

} // namespace game
