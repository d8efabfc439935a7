#pragma once

// ManagerExtensions: what a card is worth under the designer data, through
// ManagerController::Instance(). Without a controller a card has no portrait
// and its abilities add nothing.

#include "managers/ManagerModel.h"

#include <string>

namespace game {

class ManagerExtensions {
public:
    static std::string ManagerImage(const ManagerModel& managerModel);
    static float GetAbilityLevelPerStar(AbilityType ability);
    // The level per star of the slot's ability times the card's stars.
    static float AbilityOneMultiplier(const ManagerModel& managerModel);
    static float AbilityTwoMultiplier(const ManagerModel& managerModel);
    static float AbilityThreeMultiplier(const ManagerModel& managerModel);
    // Cards merge when their stars and rarity agree; names and abilities do
    // not matter.
    static bool AreManagersEqual(const ManagerModel& manager, const ManagerModel& otherManager);
};

class ManagerModelExtensions {
public:
    static bool ManagerHasAbility(const ManagerModel& model, AbilityType type);
    // A new card with every field copied: a different card from then on.
    static ManagerPtr Copy(const ManagerModel& model);
};

} // namespace game
