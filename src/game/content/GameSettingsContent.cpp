/*
 * Overlays the designer's optional GameController entry on the struct's defaults, allowing only
 * known names at both levels.
 */
#include "game/content/GameSettingsContent.h"

namespace game {

GameSettingsContent GameSettingsContent::Read(ContentSet& content) {
    GameSettingsContent settings;
    const ContentNode root = content.Root(kFileName);
    root.AllowOnly({"GameController"});
    if (const auto game = root.Find("GameController")) {
        const ContentNode entry = game->Named("GameController");
        entry.AllowOnly({"saveCooldown"});
        // The default doubles as the fallback, so an absent field stays at 60.
        settings.saveCooldown = entry.FloatOr("saveCooldown", settings.saveCooldown, ContentNode::Range::Positive);
    }
    return settings;
}

} // namespace game
