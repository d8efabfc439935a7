#pragma once

// The currencies of the save record. Gems and gold are plain doubles; the
// economy's quantities are big numbers.

#include "numbers/BigDouble.h"

namespace game {

struct ResourcesModel {
    double Gems = 100.0;
    double Gold = 0.0;
    numbers::BigDouble Ticks = numbers::BigDouble::dFive;
    numbers::BigDouble Gears = numbers::BigDouble::dZero;
    numbers::BigDouble EnhancementOrb = numbers::BigDouble::dZero;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Gems", self.Gems);
        visit("Gold", self.Gold);
        visit("Ticks", self.Ticks);
        visit("Gears", self.Gears);
        visit("EnhancementOrb", self.EnhancementOrb);
    }
};

} // namespace game
