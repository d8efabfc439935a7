/*
 * Holds two running totals that start at zero and hands each to a visitor under a text key, for
 * const and mutable records alike.
 */
#pragma once

// Lifetime totals of the save record.

#include "numbers/BigDouble.h"

namespace game {

struct StatsModel {
    numbers::BigDouble TotalTicksEver = numbers::BigDouble::dZero;
    numbers::BigDouble TotalPrestigePointsEver = numbers::BigDouble::dZero;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("TotalTicksEver", self.TotalTicksEver);
        visit("TotalPrestigePointsEver", self.TotalPrestigePointsEver);
    }
};

} // namespace game
