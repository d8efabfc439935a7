/*
 * Turns owned levels into ticks: each run scales the increase amount by deltaTime and passes it on
 * while prestige is not unlocked.
 */
#include "game/autobuyers/TickGeneratingAutoBuyerSO.h"

#include "game/gears/GameBonusFactors.h"
#include "game/prestige/PrestigeController.h"
#include "game/ticks/TicksController.h"

namespace game {

using numbers::BigDouble;

BigDouble TickGeneratingAutoBuyerSO::GetAmountPerLevel() const {
    // The enhancement skips TickBonus but not the power: 2 generated, bonus 3, enhancement 4 and
    // power 5 give (2 x 3 + 4) x 5 = 50.
    return generatedPerLevel.ActualValue.Multiply(GameBonusFactors::TickBonus)
        .Add(autoBuyerModel().EnhancementBaseProductionLevel)
        .Multiply(powerEffect());
}

void TickGeneratingAutoBuyerSO::RunGenerator(float deltaTime) {
    RunGeneratorItem(GetIncreaseAmount().Multiply(BigDouble(deltaTime)));
}

void TickGeneratingAutoBuyerSO::RunGeneratorItem(const BigDouble& itemEffect) {
    if (PrestigeController::PrestigeNotUnlocked()) TicksController::AddTicks(itemEffect);
}

bool TickGeneratingAutoBuyerSO::UpgradeAutoBuyer(const BigDouble& howMany) {
    if (!(howMany > BigDouble::dZero)) return false;
    // Costs grow linearly, so ten levels cost ten times one.
    return PayLevels(CalculateTickCost().Multiply(howMany), nullptr, BigDouble::dZero,
                     CalculateGearCost().Multiply(howMany), howMany);
}

} // namespace game
