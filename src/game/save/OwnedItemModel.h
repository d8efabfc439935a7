#pragma once

// One owned item of the save record, made on its first use.

#include "game/save/ItemLevel.h"
#include "numbers/BigDouble.h"

namespace game {

struct OwnedItemModel {
    numbers::BigDouble AmountOwned = numbers::BigDouble::dZero;
    game::ItemLevel ItemLevel = game::ItemLevel::NONE;
    float TimeLeft = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("AmountOwned", self.AmountOwned);
        visit("ItemLevel", self.ItemLevel);
        visit("TimeLeft", self.TimeLeft);
    }
};

} // namespace game
