/*
 * Holds one number per ability kind in a static array and rebuilds these totals from the equipped
 * cards. CalculateGameWideEffects puts every kind back to its start value, then AddCard passes
 * three abilities per card to AddAbilityEffect, with a wait after each list entry. The named
 * getters and setters and ValueOf work on the same entries, so a reader in the middle of a walk
 * sees the sum of the cards handled so far.
 */
#include "managers/GameWideManagerEffects.h"

#include "managers/ManagerExtensions.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

namespace {

// Indexed by ability kind; entry 0 (NONE) is never read or written.
std::array<float, kAbilityTypeCount> values{};

// The wait every step of the walk reuses.
const engine::WaitForEndOfFrame endOfFrame{};

// Get and Set index the array without a bounds check. ValueOf and AddAbilityEffect take a kind
// from outside and must ask here first; the named accessors pass fixed kinds and need no test.
bool Fed(AbilityType type) { return IsMultiplierAbility(type) || IsFlatAbility(type); }

float Get(AbilityType type) { return values[static_cast<std::size_t>(type)]; }
void Set(AbilityType type, float value) { values[static_cast<std::size_t>(type)] = value; }

// The start values are the neutral ones: multiplying by 1 or adding 0 changes nothing, so a kind
// that no card raises has no effect on a figure it is applied to.
void ResetToStart() {
    for (int kind = 1; kind < kAbilityTypeCount; ++kind) {
        const auto type = static_cast<AbilityType>(kind);
        Set(type, IsMultiplierAbility(type) ? 1.0f : 0.0f);
    }
}

// The three slots are added independently, so a card that has the same ability twice raises that
// value twice. A slot holding NONE is dropped inside AddAbilityEffect.
void AddCard(const ManagerModel& card) {
    GameWideManagerEffects::AddAbilityEffect(card.AbilityOne, ManagerExtensions::AbilityOneMultiplier(card));
    GameWideManagerEffects::AddAbilityEffect(card.AbilityTwo, ManagerExtensions::AbilityTwoMultiplier(card));
    GameWideManagerEffects::AddAbilityEffect(card.AbilityThree, ManagerExtensions::AbilityThreeMultiplier(card));
}

} // namespace

float GameWideManagerEffects::ArmorPercent() { return Get(AbilityType::IncreaseArmorPercent); }
float GameWideManagerEffects::HealthPercent() { return Get(AbilityType::IncreaseHealthPercent); }
float GameWideManagerEffects::HealthRegenPercent() { return Get(AbilityType::IncreaseHealthRegenPercent); }
float GameWideManagerEffects::CoolingPercent() { return Get(AbilityType::IncreaseCoolingPercent); }
float GameWideManagerEffects::MaxHeatPercent() { return Get(AbilityType::IncreaseMaxHeatPercent); }
float GameWideManagerEffects::CreditGrowthPercent() { return Get(AbilityType::IncreaseCreditGrowthPercent); }
float GameWideManagerEffects::MoneyGrowthPercent() { return Get(AbilityType::IncreaseMoneyGrowthPercent); }
float GameWideManagerEffects::CriticalCoolingAmount() { return Get(AbilityType::IncreaseCriticalCoolingAmount); }
float GameWideManagerEffects::DodgeTime() { return Get(AbilityType::IncreaseDodgeTime); }
float GameWideManagerEffects::SpeedTime() { return Get(AbilityType::IncreaseSpeedtime); }
float GameWideManagerEffects::PlusArmor() { return Get(AbilityType::PlusArmor); }
float GameWideManagerEffects::PlusHealth() { return Get(AbilityType::PlusHealth); }
float GameWideManagerEffects::PlusHealthRegen() { return Get(AbilityType::PlusHealthRegen); }
float GameWideManagerEffects::PlusCooling() { return Get(AbilityType::PlusCooling); }
float GameWideManagerEffects::PlusSpeed() { return Get(AbilityType::PlusSpeed); }
float GameWideManagerEffects::PlusCreditGrowth() { return Get(AbilityType::PlusCreditGrowth); }
float GameWideManagerEffects::PlusCashGrowth() { return Get(AbilityType::PlusCashGrowth); }
float GameWideManagerEffects::PlusMaxHeat() { return Get(AbilityType::PlusMaxHeat); }

// A setter replaces the total instead of adding to it. A walk under way keeps adding on top of the
// new value, and the next computation resets it.
void GameWideManagerEffects::SetArmorPercent(float value) { Set(AbilityType::IncreaseArmorPercent, value); }
void GameWideManagerEffects::SetHealthPercent(float value) { Set(AbilityType::IncreaseHealthPercent, value); }
void GameWideManagerEffects::SetHealthRegenPercent(float value) { Set(AbilityType::IncreaseHealthRegenPercent, value); }
void GameWideManagerEffects::SetCoolingPercent(float value) { Set(AbilityType::IncreaseCoolingPercent, value); }
void GameWideManagerEffects::SetMaxHeatPercent(float value) { Set(AbilityType::IncreaseMaxHeatPercent, value); }
void GameWideManagerEffects::SetCreditGrowthPercent(float value) { Set(AbilityType::IncreaseCreditGrowthPercent, value); }
void GameWideManagerEffects::SetMoneyGrowthPercent(float value) { Set(AbilityType::IncreaseMoneyGrowthPercent, value); }
void GameWideManagerEffects::SetCriticalCoolingAmount(float value) { Set(AbilityType::IncreaseCriticalCoolingAmount, value); }
void GameWideManagerEffects::SetDodgeTime(float value) { Set(AbilityType::IncreaseDodgeTime, value); }
void GameWideManagerEffects::SetSpeedTime(float value) { Set(AbilityType::IncreaseSpeedtime, value); }
void GameWideManagerEffects::SetPlusArmor(float value) { Set(AbilityType::PlusArmor, value); }
void GameWideManagerEffects::SetPlusHealth(float value) { Set(AbilityType::PlusHealth, value); }
void GameWideManagerEffects::SetPlusHealthRegen(float value) { Set(AbilityType::PlusHealthRegen, value); }
void GameWideManagerEffects::SetPlusCooling(float value) { Set(AbilityType::PlusCooling, value); }
void GameWideManagerEffects::SetPlusSpeed(float value) { Set(AbilityType::PlusSpeed, value); }
void GameWideManagerEffects::SetPlusCreditGrowth(float value) { Set(AbilityType::PlusCreditGrowth, value); }
void GameWideManagerEffects::SetPlusCashGrowth(float value) { Set(AbilityType::PlusCashGrowth, value); }
void GameWideManagerEffects::SetPlusMaxHeat(float value) { Set(AbilityType::PlusMaxHeat, value); }

float GameWideManagerEffects::ValueOf(AbilityType abilityType) { return Fed(abilityType) ? Get(abilityType) : 0.0f; }

void GameWideManagerEffects::AddAbilityEffect(AbilityType abilityType, float effect) {
    if (!Fed(abilityType)) return;
    // Effects are summed for multipliers too, not multiplied together: starting at 1, effects of
    // 0.25 and 0.5 give 1.75, not 1.875.
    Set(abilityType, Get(abilityType) + effect);
}

// The pointer is taken by value so that the coroutine keeps its own share across the waits; a
// reference parameter could dangle after the first one.
engine::Routine GameWideManagerEffects::CalculateGameWideEffects(std::shared_ptr<const ManagerCardsModel> cards) {
    // The reset comes before the null test, so a call without a collection leaves the start values
    // and not the sums of an earlier walk.
    ResetToStart();
    if (!cards) co_return;
    const ManagerList& list = cards->AssignedCards;
    // A change of the list (without a new computation, which would have
    // cancelled this one) ends the walk: the index may no longer name the
    // card it named, and counting on could count a card twice.
    const std::uint64_t startVersion = list.version();
    // The size is read again on every round, since the list can change during a wait. With three
    // entries, the first is added before any wait, the second after one and the third after two;
    // one more wait follows before the routine ends.
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list.version() != startVersion) co_return;
        const ManagerPtr card = list[index];
        // An empty entry adds nothing but still takes its turn and its wait.
        if (card) AddCard(*card);
        co_await endOfFrame;
    }
}

// Multipliers go to 0 here, unlike in ResetToStart, which sets them to 1.
void GameWideManagerEffects::ResetForTests() { values.fill(0.0f); }

} // namespace game
