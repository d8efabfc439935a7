/*
 * Empties every static listener list, so handlers added by one test are not called by raises in
 * the next.
 */
#include "game/events/EventsController.h"

namespace game {

void EventsController::ResetForTests() {
    UpdateGold.Clear();
    UpdateGems.Clear();
    AutobuyerLevelBought.Clear();
    AutoSelectorLineItemClicked.Clear();
    AutoUpgradeSelectorLineItemClicked.Clear();
    PowerUpgraded.Clear();
    MultiUpgraded.Clear();
    UpdateGearUpgrades.Clear();
    UpdateGearsFinished.Clear();
}

} // namespace game
