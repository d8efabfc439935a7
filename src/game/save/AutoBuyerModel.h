/*
 * Holds the saved state of one autobuyer as plain data: twelve big-number levels that start at 0
 * and three switches that start on. Fields hands each member with its stored name to a visitor, so
 * code that walks the record shares this one list. The load-time check uses it to mend levels that
 * are NaN or negative.
 */
#pragma once

// The saved levels of one autobuyer, made on its first lookup. The names are
// the stored ones: PrestigLevel keeps its spelling, and
// EnhancementGearUpgradeCost is a level like its neighbours.

#include "numbers/BigDouble.h"

namespace game {

struct AutoBuyerModel {
    numbers::BigDouble Level = numbers::BigDouble::dZero;
    numbers::BigDouble PowerLevel = numbers::BigDouble::dZero;
    numbers::BigDouble MultiLevel = numbers::BigDouble::dZero;
    numbers::BigDouble GearLevel = numbers::BigDouble::dZero;
    numbers::BigDouble PrestigLevel = numbers::BigDouble::dZero;
    numbers::BigDouble EnhancementBaseProductionLevel = numbers::BigDouble::dZero;
    numbers::BigDouble EnhancementPowerCostLevel = numbers::BigDouble::dZero;
    numbers::BigDouble EnhancementCostCostLevel = numbers::BigDouble::dZero;
    numbers::BigDouble EnhancementGearUpgradeCost = numbers::BigDouble::dZero;
    numbers::BigDouble AutomateAutobuyLevelBuyLevel = numbers::BigDouble::dZero;
    numbers::BigDouble AutomateAutobuyPowerLevelBuyLevel = numbers::BigDouble::dZero;
    numbers::BigDouble AutomateAutobuyGearLevelBuyLevel = numbers::BigDouble::dZero;
    // The switches start true while the matching levels start at 0, so a new model has them on
    // before the first such level is gained.
    bool AutomateAutobuyLevelBuyEnabled = true;
    bool AutomateAutobuyPowerLevelBuyEnabled = true;
    bool AutomateAutobuyGearLevelBuyEnabled = true;

    // Self is deduced, so one list can serve both a const model and one that is changed in place.
    // A new member has to be added here too; left out, it is not visited and the load-time check
    // passes over it.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Level", self.Level);
        visit("PowerLevel", self.PowerLevel);
        visit("MultiLevel", self.MultiLevel);
        visit("GearLevel", self.GearLevel);
        visit("PrestigLevel", self.PrestigLevel);
        visit("EnhancementBaseProductionLevel", self.EnhancementBaseProductionLevel);
        visit("EnhancementPowerCostLevel", self.EnhancementPowerCostLevel);
        visit("EnhancementCostCostLevel", self.EnhancementCostCostLevel);
        visit("EnhancementGearUpgradeCost", self.EnhancementGearUpgradeCost);
        visit("AutomateAutobuyLevelBuyLevel", self.AutomateAutobuyLevelBuyLevel);
        visit("AutomateAutobuyPowerLevelBuyLevel", self.AutomateAutobuyPowerLevelBuyLevel);
        visit("AutomateAutobuyGearLevelBuyLevel", self.AutomateAutobuyGearLevelBuyLevel);
        // The load-time check takes only big numbers and floating-point fields, so it leaves these
        // three as they were read.
        visit("AutomateAutobuyLevelBuyEnabled", self.AutomateAutobuyLevelBuyEnabled);
        visit("AutomateAutobuyPowerLevelBuyEnabled", self.AutomateAutobuyPowerLevelBuyEnabled);
        visit("AutomateAutobuyGearLevelBuyEnabled", self.AutomateAutobuyGearLevelBuyEnabled);
    }
};

} // namespace game
