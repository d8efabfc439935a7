/*
 * Reads and changes the prestige items held in the save record. A change is written to the record
 * first and UpdatePrestigeItems is raised after it, so handlers already see the new amount.
 */
#include "game/prestige/PrestigeItemController.h"

#include "game/online/LeaderBoardFunctions.h"
#include "game/gears/GameBonusFactors.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/save/SaveGameController.h"

namespace game {

using numbers::BigDouble;

BigDouble PrestigeItemController::PrestigeItems() { return SaveGameController::PrestigeModel().CurrentPrestigeItems; }

BigDouble PrestigeItemController::ItemsPerPrestige() {
    return BigDouble::dOne.Multiply(GameBonusFactors::PrestigeItemBonus);
}

void PrestigeItemController::AddPrestigeItem(const BigDouble& amt) {
    SaveGameController::PrestigeModel().CurrentPrestigeItems += amt;
    // Spending lowers the items held but not this count, so the two drift apart after the first
    // exchange.
    LeaderBoardFunctions::playerData().MostPrestigeItems += amt;
    PrestigeEventController::FireUpdatePrestigeItems();
}

bool PrestigeItemController::CanAfford(const BigDouble& amt) { return amt <= PrestigeItems(); }

bool PrestigeItemController::SpendPrestigeItems(const BigDouble& amt) {
    // An amount equal to the stock passes, so the balance can reach exactly 0. A refusal raises no
    // event.
    if (!CanAfford(amt)) return false;
    SaveGameController::PrestigeModel().CurrentPrestigeItems -= amt;
    PrestigeEventController::FireUpdatePrestigeItems();
    return true;
}

} // namespace game
