/*
 * Clears the three static prestige events, which otherwise outlive a single test.
 */
#include "game/prestige/PrestigeEventController.h"

namespace game {

void PrestigeEventController::ResetForTests() {
    UpdateShards.Clear();
    UpdatePrestigeItems.Clear();
    Prestiged.Clear();
}

} // namespace game
