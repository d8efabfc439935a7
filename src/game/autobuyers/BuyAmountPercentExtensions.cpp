/*
 * Maps a buy-amount choice to its fraction and to the choice that follows it. Neither switch has a
 * default, so a value outside the four named cases drops through to the return after the switch.
 */
#include "game/autobuyers/BuyAmountPercentExtensions.h"

namespace game {

double BuyAmountPercentExtensions::GetPercent(BuyAmountPercent value) {
    switch (value) {
    case BuyAmountPercent::One: return 0.01;
    case BuyAmountPercent::TwentyFive: return 0.25;
    case BuyAmountPercent::Fifty: return 0.5;
    case BuyAmountPercent::Hundred: return 1.0;
    }
    return 0.0;
}

BuyAmountPercent BuyAmountPercentExtensions::GetNext(BuyAmountPercent value) {
    switch (value) {
    case BuyAmountPercent::One: return BuyAmountPercent::TwentyFive;
    case BuyAmountPercent::TwentyFive: return BuyAmountPercent::Fifty;
    case BuyAmountPercent::Fifty: return BuyAmountPercent::Hundred;
    case BuyAmountPercent::Hundred: return BuyAmountPercent::One;
    }
    return BuyAmountPercent::Hundred;
}

} // namespace game
