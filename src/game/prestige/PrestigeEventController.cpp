#include "game/prestige/PrestigeEventController.h"

namespace game {

void PrestigeEventController::ResetForTests() {
    UpdateShards.Clear();
    UpdatePrestigeItems.Clear();
}

} // namespace game
