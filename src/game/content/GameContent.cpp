/*
 * Loads the content set, fills each data kind from it and checks references last, once both kinds
 * have registered their entries.
 */
#include "game/content/GameContent.h"

namespace game {

GameContent GameContent::Load(const std::filesystem::path& folder) {
    ContentSet set = ContentSet::Load(folder);
    return Read(set);
}

GameContent GameContent::Read(ContentSet& set) {
    GameContent content;
    content.settings = GameSettingsContent::Read(set);
    content.economy = EconomyContent::Read(set);
    set.CheckReferences();
    return content;
}

} // namespace game
