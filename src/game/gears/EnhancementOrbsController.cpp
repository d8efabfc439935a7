/*
 * Keeps the orb balance directly in the saved resources model. Changes made here are followed by
 * the update event, so its handlers read the new balance.
 */
#include "game/gears/EnhancementOrbsController.h"

#include "game/online/LeaderBoardFunctions.h"
#include "game/save/SaveGameController.h"

namespace game {

using numbers::BigDouble;

void EnhancementOrbEventController::ResetForTests() { UpdateOrbs.Clear(); }

game::ResourcesModel& EnhancementOrbsController::resourcesModel() { return SaveGameController::ResourcesModel(); }
BigDouble EnhancementOrbsController::EnhancementOrb() { return resourcesModel().EnhancementOrb; }
bool EnhancementOrbsController::CanAfford(const BigDouble& orbs) { return orbs <= resourcesModel().EnhancementOrb; }

bool EnhancementOrbsController::SpendOrbs(const BigDouble& orbs) {
    // A cost equal to the balance passes: 5 orbs can pay for 5 and leave 0.
    if (!CanAfford(orbs)) return false;
    resourcesModel().EnhancementOrb -= orbs;
    EnhancementOrbEventController::FireUpdateOrbs();
    return true;
}

void EnhancementOrbsController::AddOrb(const BigDouble& orbs) {
    resourcesModel().EnhancementOrb += orbs;
    // Only gains are added here; spending leaves this total alone, so it can exceed the balance.
    LeaderBoardFunctions::playerData().MostOrbs += orbs;
    EnhancementOrbEventController::FireUpdateOrbs();
}

} // namespace game
