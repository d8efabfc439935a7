#pragma once

// GameWideManagerEffects: the eighteen values the equipped manager cards add
// up to, for a host's economy to read (nothing in this game reads them). Ten
// multipliers start at 1, eight flat additions at 0; before the first
// computation every value is 0.
//
// The computation walks the equipped cards one per frame: the reset and the
// first card at once, each further card at the end of a later frame. Only
// ManagerController starts it, and starting one cancels the one under way,
// so no card is counted twice. If the list changes while a walk is under
// way, the walk stops at its next step and keeps what it summed.

#include "engine/async/Routine.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerModel.h"

#include <memory>

namespace game {

class GameWideManagerEffects {
public:
    static float ArmorPercent();
    static float HealthPercent();
    static float HealthRegenPercent();
    static float CoolingPercent();
    static float MaxHeatPercent();
    static float CreditGrowthPercent();
    static float MoneyGrowthPercent();
    static float CriticalCoolingAmount();
    static float DodgeTime();
    static float SpeedTime();
    static float PlusArmor();
    static float PlusHealth();
    static float PlusHealthRegen();
    static float PlusCooling();
    static float PlusSpeed();
    static float PlusCreditGrowth();
    static float PlusCashGrowth();
    static float PlusMaxHeat();

    static void SetArmorPercent(float value);
    static void SetHealthPercent(float value);
    static void SetHealthRegenPercent(float value);
    static void SetCoolingPercent(float value);
    static void SetMaxHeatPercent(float value);
    static void SetCreditGrowthPercent(float value);
    static void SetMoneyGrowthPercent(float value);
    static void SetCriticalCoolingAmount(float value);
    static void SetDodgeTime(float value);
    static void SetSpeedTime(float value);
    static void SetPlusArmor(float value);
    static void SetPlusHealth(float value);
    static void SetPlusHealthRegen(float value);
    static void SetPlusCooling(float value);
    static void SetPlusSpeed(float value);
    static void SetPlusCreditGrowth(float value);
    static void SetPlusCashGrowth(float value);
    static void SetPlusMaxHeat(float value);

    // The value an ability kind feeds; 0 for NONE and values outside 1 to 18.
    static float ValueOf(AbilityType abilityType);

    // Adds effect to the value abilityType feeds; NONE and values outside
    // 1 to 18 change nothing.
    static void AddAbilityEffect(AbilityType abilityType, float effect);

    // The walk over cards->AssignedCards. It holds the collection, so the
    // list outlives the walk; run it on a component (it stops with it).
    static engine::Routine CalculateGameWideEffects(std::shared_ptr<const ManagerCardsModel> cards);

    // Every value 0, as before the first computation (tests).
    static void ResetForTests();
};

} // namespace game
