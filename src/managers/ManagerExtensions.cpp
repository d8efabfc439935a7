/*
 * Answers questions about a card by joining its own fields with the designer data that
 * ManagerController holds. The controller is looked up on each call, so nothing is cached.
 */
#include "managers/ManagerExtensions.h"

#include "managers/ManagerController.h"

namespace game {

std::string ManagerExtensions::ManagerImage(const ManagerModel& managerModel) {
    const ManagerController* controller = ManagerController::Instance();
    return controller ? controller->GetManagerImage(managerModel.isMale, managerModel.ImageId) : std::string();
}

float ManagerExtensions::GetAbilityLevelPerStar(AbilityType ability) {
    const ManagerController* controller = ManagerController::Instance();
    return controller ? controller->GetAbilityLevelPerStar(ability) : 0.0f;
}

float ManagerExtensions::AbilityOneMultiplier(const ManagerModel& managerModel) {
    // At 0.05 per star a 3-star card gives about 0.15. This is the bare bonus; GetAbilityText adds
    // the 1 for multiplier kinds.
    return GetAbilityLevelPerStar(managerModel.AbilityOne) * static_cast<float>(managerModel.StarLevel);
}

float ManagerExtensions::AbilityTwoMultiplier(const ManagerModel& managerModel) {
    return GetAbilityLevelPerStar(managerModel.AbilityTwo) * static_cast<float>(managerModel.StarLevel);
}

float ManagerExtensions::AbilityThreeMultiplier(const ManagerModel& managerModel) {
    return GetAbilityLevelPerStar(managerModel.AbilityThree) * static_cast<float>(managerModel.StarLevel);
}

bool ManagerExtensions::AreManagersEqual(const ManagerModel& manager, const ManagerModel& otherManager) {
    return manager.StarLevel == otherManager.StarLevel && manager.Rarity == otherManager.Rarity;
}

// Asking for NONE is true for a card with at least one empty slot.
bool ManagerModelExtensions::ManagerHasAbility(const ManagerModel& model, AbilityType type) {
    return model.AbilityOne == type || model.AbilityTwo == type || model.AbilityThree == type;
}

// The Id is copied too, so only the address tells the copy from its source.
ManagerPtr ManagerModelExtensions::Copy(const ManagerModel& model) { return std::make_shared<ManagerModel>(model); }

} // namespace game
