/*
 * Keeps five big-number counters, all zero in a new record, and hands each to a visitor with its
 * stored name.
 */
#pragma once

// Prestige state of the save record. CurrentPrestigePoints are the time shards.

#include "numbers/BigDouble.h"

namespace game {

struct PrestigeModel {
    numbers::BigDouble TimesPrestiged = numbers::BigDouble::dZero;
    numbers::BigDouble CurrentPrestigeItems = numbers::BigDouble::dZero;
    numbers::BigDouble CurrentPrestigePoints = numbers::BigDouble::dZero;
    numbers::BigDouble PrestigeGearLevel = numbers::BigDouble::dZero;
    numbers::BigDouble PrestigeGearUpgradeCostLevel = numbers::BigDouble::dZero;

    // Self may be const or mutable, so one list can serve both writing and reading. Rename a
    // string here and older saves no longer match it, leaving that field at zero.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("TimesPrestiged", self.TimesPrestiged);
        visit("CurrentPrestigeItems", self.CurrentPrestigeItems);
        visit("CurrentPrestigePoints", self.CurrentPrestigePoints);
        visit("PrestigeGearLevel", self.PrestigeGearLevel);
        visit("PrestigeGearUpgradeCostLevel", self.PrestigeGearUpgradeCostLevel);
    }
};

} // namespace game
