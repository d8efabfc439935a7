#pragma once

// GameContent: all the designer data the game runs on, read from the content
// folder and checked before the first scene is built. Each data kind reads
// its own file; the references between entries are checked once all are in.

#include "game/content/ContentSet.h"
#include "game/content/EconomyContent.h"
#include "game/content/GameSettingsContent.h"

#include <filesystem>
#include <memory>

namespace game {

struct GameContent {
    GameSettingsContent settings;
    // Shared: the scenes built from it keep pointers into its definitions.
    std::shared_ptr<EconomyData> economy;

    // Throws ContentError (file, entry, field) for the first fault found.
    static GameContent Load(const std::filesystem::path& folder);
    // The same for files already in a set (ContentSet::AddFile).
    static GameContent Read(ContentSet& set);
};

} // namespace game
