#include "ManagerRulesFixture.h"

#include <array>
#include <vector>

namespace {

using game::AbilityType;
using game::GameWideManagerEffects;
using game::ManagerPtr;
using game::ManagerRarity;

// Every value, in kind order 1 to 18.
std::array<float, 18> AllValues() {
    std::array<float, 18> values{};
    for (int kind = 1; kind <= 18; ++kind) values[static_cast<std::size_t>(kind - 1)] = GameWideManagerEffects::ValueOf(static_cast<AbilityType>(kind));
    return values;
}

class ManagerEffectsTest : public ticks::test::ManagerRulesFixture {
protected:
    // Three equipped cards: 3 stars of armour (0.05 a star), 2 stars of flat
    // armour (2 a star) and cooling (0.1), 4 stars of flat armour again.
    void EquipThree() {
        cards->CurrentCardSlots = 3;
        cards->AssignedCards.Add(first);
        cards->AssignedCards.Add(second);
        cards->AssignedCards.Add(third);
    }
    const ManagerPtr first = Card(3, ManagerRarity::Common, AbilityType::IncreaseArmorPercent);
    const ManagerPtr second = Card(2, ManagerRarity::Rare, AbilityType::PlusArmor, AbilityType::IncreaseCoolingPercent);
    const ManagerPtr third = Card(4, ManagerRarity::Common, AbilityType::PlusArmor);
};

TEST_F(ManagerEffectsTest, BeforeTheFirstSumEveryValueIsZeroAndWithNoCardsTheyStartOverAtOnce) {
    CreateController();
    for (const float value : AllValues()) EXPECT_EQ(value, 0.0f);
    StepFrames(1);  // Start sums over no cards
    const auto values = AllValues();
    for (int kind = 1; kind <= 18; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(values[static_cast<std::size_t>(kind - 1)], kind <= 10 ? 1.0f : 0.0f);
    }
}

TEST_F(ManagerEffectsTest, TheFirstCardCountsAtOnceAndEachFurtherOneAFrameEndLater) {
    StartController();
    EquipThree();
    controller->UpdateManagerGameWideEffects();
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f + 0.05f * 3.0f);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 0.0f);

    StepFrames(1);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);
    EXPECT_EQ(GameWideManagerEffects::CoolingPercent(), 1.0f + 0.1f * 2.0f);

    StepFrames(1);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f + 8.0f);

    // n cards are final after n - 1 frame ends; later frames add nothing.
    const auto final = AllValues();
    StepFrames(3);
    EXPECT_EQ(AllValues(), final);
    // Kinds no card holds, or the data has no level for, stay at their start.
    EXPECT_EQ(GameWideManagerEffects::HealthPercent(), 1.0f);
    EXPECT_EQ(GameWideManagerEffects::PlusSpeed(), 0.0f);
}

TEST_F(ManagerEffectsTest, AtStartTheSumBeginsInsideTheFrameAndGoesOnAtItsEnd) {
    EquipThree();
    StartController();
    // Start ran in that frame: the first card at once, the second at its end.
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f + 0.05f * 3.0f);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);
    StepFrames(1);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 12.0f);
}

TEST_F(ManagerEffectsTest, ASumStartedAgainCountsEveryCardOnce) {
    StartController();
    EquipThree();
    controller->UpdateManagerGameWideEffects();
    StepFrames(1);
    controller->UpdateManagerGameWideEffects();
    controller->UpdateManagerGameWideEffects();
    StepFrames(5);
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f + 0.05f * 3.0f);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 12.0f);
    EXPECT_EQ(GameWideManagerEffects::CoolingPercent(), 1.0f + 0.1f * 2.0f);
}

TEST_F(ManagerEffectsTest, AListChangedUnderAWalkEndsItWithWhatItHadSummed) {
    StartController();
    EquipThree();
    controller->UpdateManagerGameWideEffects();
    // The first card leaves without a new sum: the index would now name the
    // third card, and walking on would skip the second one.
    cards->AssignedCards.Remove(first);
    StepFrames(3);
    EXPECT_EQ(GameWideManagerEffects::ArmorPercent(), 1.0f + 0.05f * 3.0f);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 0.0f);

    // Emptied under a walk: nothing is read past the end.
    controller->UpdateManagerGameWideEffects();
    cards->AssignedCards.Clear();
    StepFrames(2);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);
}

TEST_F(ManagerEffectsTest, EveryEquipToggleStartsTheSumOver) {
    StartController();
    cards->CurrentCardSlots = 2;
    cards->UnassignedCards.Add(second);
    cards->UnassignedCards.Add(third);
    controller->ManagerSelected_Event(third);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 8.0f);
    controller->ManagerSelected_Event(second);
    // Started over: the first equipped card at once, the second at frame end.
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 8.0f);
    StepFrames(1);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 12.0f);
    controller->ManagerSelected_Event(third);
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);
}

TEST_F(ManagerEffectsTest, AWalkEndsWithItsController) {
    EquipThree();
    StartController();
    engine::GameObject::Destroy(controller->gameObject());
    StepFrames(3);
    // Only what was summed before the controller went (two cards).
    EXPECT_EQ(GameWideManagerEffects::PlusArmor(), 4.0f);
}

TEST_F(ManagerEffectsTest, AnAbilityAddsOnlyToTheValueItFeeds) {
    GameWideManagerEffects::AddAbilityEffect(AbilityType::IncreaseSpeedtime, 0.5f);
    GameWideManagerEffects::AddAbilityEffect(AbilityType::PlusMaxHeat, 2.0f);
    GameWideManagerEffects::AddAbilityEffect(AbilityType::NONE, 7.0f);
    GameWideManagerEffects::AddAbilityEffect(static_cast<AbilityType>(19), 7.0f);
    GameWideManagerEffects::AddAbilityEffect(static_cast<AbilityType>(-1), 7.0f);
    std::array<float, 18> expected{};
    expected[9] = 0.5f;
    expected[17] = 2.0f;
    EXPECT_EQ(AllValues(), expected);
    EXPECT_EQ(GameWideManagerEffects::SpeedTime(), 0.5f);
    EXPECT_EQ(GameWideManagerEffects::PlusMaxHeat(), 2.0f);
}

} // namespace
