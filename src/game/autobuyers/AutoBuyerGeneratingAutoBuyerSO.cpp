/*
 * Passes production down the chain as free levels for the child, and limits purchases by both the
 * base rules and the child's levels. Without a child it produces nothing and can afford nothing.
 */
#include "game/autobuyers/AutoBuyerGeneratingAutoBuyerSO.h"

#include "game/prestige/PrestigeController.h"

namespace game {

using numbers::BigDouble;

void AutoBuyerGeneratingAutoBuyerSO::RunGenerator(float deltaTime) {
    // The increase is per second: 4 over a 0.05 s frame gives 0.2 levels.
    if (child != nullptr && LevelsBought() && PrestigeController::PrestigeNotUnlocked())
        child->FreeUpgrade(GetIncreaseAmount().Multiply(BigDouble(deltaTime)));
}

void AutoBuyerGeneratingAutoBuyerSO::RunGeneratorItem(const BigDouble& itemEffect) {
    if (child != nullptr && LevelsBought() && PrestigeController::PrestigeNotUnlocked()) child->FreeUpgrade(itemEffect);
}

bool AutoBuyerGeneratingAutoBuyerSO::CanAffordUpgrade() const {
    return BaseAutoBuyerSO::CanAffordUpgrade() && child != nullptr && child->CanTakeAmount(CalculateChildCost());
}

BigDouble AutoBuyerGeneratingAutoBuyerSO::HowManyCanBuyMethod() const {
    // The tighter limit wins: 10 and 3 give 3.
    return BaseAutoBuyerSO::HowManyCanBuyMethod().Min(HowManyChildCanBuy());
}

} // namespace game
