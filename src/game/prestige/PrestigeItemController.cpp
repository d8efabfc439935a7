#include "game/prestige/PrestigeItemController.h"

#include "game/gears/GameBonusFactors.h"

namespace game {

numbers::BigDouble PrestigeItemController::ItemsPerPrestige() {
    return numbers::BigDouble::dOne.Multiply(GameBonusFactors::PrestigeItemBonus);
}

} // namespace game
