// The enhancement popup: the four buttons' prices, levels and "Max", their
// state following the orbs while the popup is open, the purchase chime, and
// nothing left bound or subscribed once it closes.

#include "ScreensFixture.h"

#include "game/audio/GameSounds.h"
#include "engine/pool/Pool.h"
#include "game/base/PoolExtensions.h"
#include "game/gears/EnhancementOrbsController.h"
#include "screens/gears/EnhancementButtonPrefab.h"
#include "screens/gears/EnhancementPrefab.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ticks::test {
namespace {

using game::EnhancementButtonPrefab;
using game::EnhancementOrbEventController;
using game::EnhancementOrbsController;
using game::EnhancementPrefab;
using numbers::BigDouble;

class EnhancementPrefabTest : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        ListenToSounds();
    }

    // As the details view opens it: spawned under the popup area, then bound.
    EnhancementPrefab& Open(game::BaseAutoBuyerSO& autoBuyer) {
        auto& popup = game::PoolExtensions::SpawnHere<EnhancementPrefab>(EnhancementPrefab::DefaultTemplate(), true);
        popup.Setup(autoBuyer);
        StepFrames(1);
        return popup;
    }

    static void SetOrbs(double orbs) {
        game::SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(orbs);
        EnhancementOrbEventController::FireUpdateOrbs();
    }

    // Base rate, gear upgrade, power cost, cost cost.
    static std::array<EnhancementButtonPrefab*, 4> Buttons(EnhancementPrefab& popup) {
        return {popup.baseRateButtonPrefab, popup.gearUpgradeButtonPrefab, popup.powerCostButtonPrefab,
                popup.costCostButtonPrefab};
    }
};

struct MemberCase {
    const char* name;
    std::size_t button;  // in the order of Buttons()
    BigDouble game::AutoBuyerModel::*level;
    double startLevel;
    const char* title;
    const char* price;
    const char* rateIncrease;
    // After one purchase.
    const char* priceAfter;
    const char* rateAfter;
};

class EnhancementMemberTest : public EnhancementPrefabTest, public ::testing::WithParamInterface<MemberCase> {};

// One level short of each maximum: the price and both levels, then "Max"
// with the level alone, a button that stays off when orbs arrive, and one
// chime for the one purchase. The base rate has no maximum.
TEST_P(EnhancementMemberTest, PricesLevelsAndMax) {
    const MemberCase& c = GetParam();
    StartEconomy();
    A->autoBuyerModel().*c.level = BigDouble(c.startLevel);
    SetOrbs(100.0);
    EnhancementPrefab& popup = Open(*A);
    EnhancementButtonPrefab& button = *EnhancementPrefabTest::Buttons(popup)[c.button];

    EXPECT_EQ(popup.title->text(), "A");
    EXPECT_EQ(popup.orbsOwned->text(), "You have <color=orange>100</color> <sprite=4>");
    EXPECT_EQ(button.title->text(), c.title);
    EXPECT_EQ(button.description->text(), std::string(button.member().description));
    EXPECT_EQ(button.buyPrice->text(), c.price);
    EXPECT_EQ(button.rateIncrease->text(), c.rateIncrease);
    ASSERT_TRUE(button.buyButton->IsInteractable());

    Click(*button.buyButton);
    EXPECT_EQ(A->autoBuyerModel().*c.level, BigDouble(c.startLevel + 1));
    EXPECT_EQ(Played(game::SoundEffect::Purchase), 1);
    EXPECT_EQ(button.buyPrice->text(), c.priceAfter);
    EXPECT_EQ(button.rateIncrease->text(), c.rateAfter);
    const bool maxed = std::string(c.priceAfter) == "Max";
    EXPECT_EQ(button.buyButton->IsInteractable(), !maxed);

    EnhancementOrbsController::AddOrb(BigDouble(1000.0));
    EXPECT_EQ(button.buyButton->IsInteractable(), !maxed);
}

INSTANTIATE_TEST_SUITE_P(
    Members, EnhancementMemberTest,
    ::testing::Values(
        MemberCase{"BaseRate", 0,
                   &game::AutoBuyerModel::EnhancementBaseProductionLevel, 20, "Base Rate", "- 21 <sprite=4>",
                   "<color=orange>20</color> -> <color=orange>21</color>", "- 22 <sprite=4>",
                   "<color=orange>21</color> -> <color=orange>22</color>"},
        MemberCase{"GearUpgrade", 1,
                   &game::AutoBuyerModel::EnhancementGearUpgradeCost, 9, "Gear Upgrade", "- 30 <sprite=4>",
                   "<color=orange>9</color> -> <color=orange>10</color>", "Max", "10"},
        MemberCase{"PowerCost", 2,
                   &game::AutoBuyerModel::EnhancementPowerCostLevel, 3, "Power Price", "- 8 <sprite=4>",
                   "<color=orange>3</color> -> <color=orange>4</color>", "Max", "4"},
        MemberCase{"CostCost", 3,
                   &game::AutoBuyerModel::EnhancementCostCostLevel, 3, "Cost Price", "- 8 <sprite=4>",
                   "<color=orange>3</color> -> <color=orange>4</color>", "Max", "4"}),
    [](const ::testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

// The buttons and the orbs line follow every change of the orbs while the
// popup is open: prices 1, 3, 2 and 2 at level 0.
TEST_F(EnhancementPrefabTest, AffordabilityFollowsTheOrbsWhileOpen) {
    StartEconomy();
    EnhancementPrefab& popup = Open(*B);
    const auto states = [&] {
        std::string on;
        for (EnhancementButtonPrefab* button : Buttons(popup)) on += button->buyButton->IsInteractable() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(states(), "0000");
    EXPECT_EQ(popup.orbsOwned->text(), "You have <color=orange>0</color> <sprite=4>");

    EnhancementOrbsController::AddOrb(BigDouble(1.0));
    EXPECT_EQ(states(), "1000");
    EnhancementOrbsController::AddOrb(BigDouble(1.0));
    EXPECT_EQ(states(), "1011");
    EnhancementOrbsController::AddOrb(BigDouble(1.0));
    EXPECT_EQ(states(), "1111");
    EXPECT_EQ(popup.orbsOwned->text(), "You have <color=orange>3</color> <sprite=4>");

    // A purchase spends orbs, and every button hears of it.
    Click(*popup.gearUpgradeButtonPrefab->buyButton);
    EXPECT_EQ(states(), "0000");
    EXPECT_EQ(popup.orbsOwned->text(), "You have <color=orange>0</color> <sprite=4>");
    EXPECT_EQ(popup.gearUpgradeButtonPrefab->buyPrice->text(), "- 6 <sprite=4>");
}

// Closing unbinds and unsubscribes everything; opening again, or binding the
// open popup again, makes one binding: a click buys once.
TEST_F(EnhancementPrefabTest, ClosingLeavesNothingBoundAndReopeningBindsOnce) {
    StartEconomy();
    const std::size_t orbListeners = EnhancementOrbEventController::UpdateOrbs.Count();
    EnhancementPrefab& popup = Open(*A);
    EXPECT_EQ(EnhancementOrbEventController::UpdateOrbs.Count(), orbListeners + 5);

    Click(*popup.closeButton);
    EXPECT_FALSE(engine::Pool::IsSpawned(popup.gameObject()));
    EXPECT_EQ(EnhancementOrbEventController::UpdateOrbs.Count(), orbListeners);
    EXPECT_EQ(popup.title->text(), "");
    EXPECT_EQ(popup.orbsOwned->text(), "");
    for (EnhancementButtonPrefab* button : Buttons(popup)) {
        EXPECT_EQ(button->_baseAutoBuyerSO, nullptr);
        EXPECT_EQ(button->buyPrice->text(), "");
        EXPECT_EQ(button->rateIncrease->text(), "");
        EXPECT_EQ(button->buyButton->onClick.Count(), 0u);
    }
    EXPECT_EQ(popup.closeButton->onClick.Count(), 0u);

    SetOrbs(10.0);
    EnhancementPrefab& again = Open(*B);
    ASSERT_EQ(&again, &popup);  // the pool hands back the same popup
    again.Setup(*B);
    EXPECT_EQ(EnhancementOrbEventController::UpdateOrbs.Count(), orbListeners + 5);
    EXPECT_EQ(again.title->text(), "B");
    Click(*again.baseRateButtonPrefab->buyButton);
    EXPECT_EQ(B->EnhancementBaseProductionLevel(), BigDouble(1.0));
    EXPECT_EQ(A->EnhancementBaseProductionLevel(), BigDouble::dZero);
    EXPECT_EQ(EnhancementOrbsController::EnhancementOrb(), BigDouble(9.0));
}

}  // namespace
}  // namespace ticks::test
