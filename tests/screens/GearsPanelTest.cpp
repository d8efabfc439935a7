// The gears panel: one gear-upgrade line per autobuyer, their staggered
// refreshes on real time, the lines' unlock latch, and buying through a line.

#include "ScreensFixture.h"

#include "engine/pool/Pool.h"
#include "game/autobuyers/AutoBuyerGeneratingAutoBuyerSO.h"
#include "numbers/clock/TimeController.h"
#include "screens/gears/GearsPanel.h"
#include "screens/gears/GeneratorGearUpgradePrefab.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ticks::test {
namespace {

using game::GearsPanel;
using game::GeneratorGearUpgradePrefab;
using numbers::BigDouble;

class GearsPanelTest : public ScreensFixture {
public:
    // The panel hidden until the economy runs, then shown by a frame of no
    // time, so the lines' countdowns still hold their first waits.
    void OpenPanel() {
        BuildInPanelArea([this](engine::GameObject& area) {
            panel = &GearsPanel::Build(area);
            panel->gameObject().SetActive(false);
        });
        StartEconomy();
        panel->gameObject().SetActive(true);
        StepFrames(1, 0.0);
    }

    GeneratorGearUpgradePrefab& Line(std::size_t index) const { return *panel->Lines().at(index); }
    static std::string TextOf(const engine::Label* label) { return label->text(); }

    GearsPanel* panel = nullptr;
};

// Lines follow the registry (tick-generating first) and their first waits
// cycle through four phases; the fourth is exactly 0.25 s in single precision.
TEST_F(GearsPanelTest, SevenLinesGetStaggeredFirstWaits) {
    std::vector<std::shared_ptr<game::AutoBuyerGeneratingAutoBuyerSO>> extra;
    game::BaseAutoBuyerSO* below = C;
    for (const char* id : {"00000000000d", "00000000000e", "00000000000f", "000000000010"}) {
        auto next = std::make_shared<game::AutoBuyerGeneratingAutoBuyerSO>();
        next->autoName = id;
        next->Id.guid = Id(id);
        next->child = below;
        below->parent = next.get();
        below = next.get();
        data->autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.push_back(next);
    }
    OpenPanel();

    ASSERT_EQ(panel->Lines().size(), 7u);
    EXPECT_EQ(Line(0).baseAutoBuyerSO, A);
    EXPECT_EQ(Line(1).baseAutoBuyerSO, B);
    EXPECT_EQ(Line(6).baseAutoBuyerSO, below);
    const float expected[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.1f, 0.15f, 0.2f};
    for (std::size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Line(i).updateCooldownTimeLeft, expected[i]) << "line " << i;
    EXPECT_EQ(Line(3).updateCooldownTimeLeft, 0.25f);
    EXPECT_FLOAT_EQ(panel->refreshTime, 0.25f);
}

// A line refreshes on real time whatever the game's speed, the overshoot
// lengthening the next wait; the button follows the offer kept from the last
// refresh, not the wallet.
class GearLineTimeTest : public GearsPanelTest, public ::testing::WithParamInterface<float> {};

TEST_P(GearLineTimeTest, RefreshesOnRealTime) {
    OpenPanel();
    GeneratorGearUpgradePrefab& line = Line(0);
    EXPECT_EQ(TextOf(line.buyAmount), "+ 0");
    numbers::TimeController::SetTimeScale(GetParam());
    A->autoBuyerModel().Level = BigDouble(5.0);
    SetWallets(50.0, 0.0);

    line.updateCooldownTimeLeft = 0.1f;
    StepFrames(1, 0.05);
    EXPECT_FLOAT_EQ(line.updateCooldownTimeLeft, 0.05f);
    EXPECT_EQ(TextOf(line.buyAmount), "+ 0");
    EXPECT_FALSE(line.buyButton->IsInteractable());

    line.updateCooldownTimeLeft = 0.1f;
    StepFrames(1, 0.3);
    EXPECT_FLOAT_EQ(line.updateCooldownTimeLeft, 0.45f);
    EXPECT_EQ(TextOf(line.buyAmount), "+ 1");
    EXPECT_EQ(TextOf(line.costOne), "- 5 A");
    EXPECT_EQ(TextOf(line.costTwo), "- 50 <sprite=10>");
    EXPECT_EQ(TextOf(line.upgradeEffect), "<sprite=5> <color=orange>1</color> -> <color=orange>1.2</color>");
    EXPECT_TRUE(line.buyButton->IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GearLineTimeTest, ::testing::Values(1.0f, 0.0f, 40.0f));

// The button buys the offer of the last refresh; the gears-per-second line
// follows the recomputed production.
TEST_F(GearsPanelTest, BuyButtonUpgradesGears) {
    OpenPanel();
    numbers::TimeController::FreezeSpeed();
    const std::string before = TextOf(panel->gearsGenerated);
    EXPECT_EQ(before, "You generate <color=orange>3.5</color> <sprite=5> per second");
    A->autoBuyerModel().Level = BigDouble(5.0);
    SetWallets(50.0, 0.0);
    GeneratorGearUpgradePrefab& line = Line(0);
    line.updateCooldownTimeLeft = 0.0f;
    StepFrames(1);

    Click(*line.buyButton);
    EXPECT_EQ(A->GearLevel(), BigDouble(1.0));
    EXPECT_EQ(A->CurrentLevel(), BigDouble::dZero);
    EXPECT_LT(game::TicksController::CurrentTicks(), BigDouble(1.0));
    EXPECT_EQ(TextOf(panel->gearsGenerated), "You generate <color=orange>4.5</color> <sprite=5> per second");
    // The offer is spent at once; the texts wait for the next refresh.
    StepFrames(1);
    EXPECT_FALSE(line.buyButton->IsInteractable());
    EXPECT_EQ(TextOf(line.buyAmount), "+ 1");
    line.updateCooldownTimeLeft = 0.0f;
    StepFrames(1);
    EXPECT_EQ(TextOf(line.buyAmount), "+ 0");
}

// A generator's line waits for its child's first level and a purchase to
// hear of it, then stays shown even when the child's levels are gone.
TEST_F(GearsPanelTest, LockedLineShowsAtALevelPurchaseAndStays) {
    OpenPanel();
    numbers::TimeController::FreezeSpeed();
    GeneratorGearUpgradePrefab& lineB = Line(1);
    EXPECT_TRUE(Line(0).gameObject().activeSelf());
    EXPECT_FALSE(lineB.gameObject().activeSelf());
    EXPECT_FALSE(Line(2).gameObject().activeSelf());

    A->FreeUpgrade(BigDouble(1.0));  // raises no purchase event
    StepFrames(1);
    EXPECT_FALSE(lineB.gameObject().activeSelf());

    SetWallets(1000.0, 100.0);
    ASSERT_TRUE(A->UpgradeAutoBuyer(BigDouble(1.0)));
    EXPECT_TRUE(lineB.gameObject().activeSelf());
    EXPECT_TRUE(lineB.isUnlocked);
    EXPECT_FALSE(Line(2).gameObject().activeSelf());

    ASSERT_TRUE(A->TakeAmount(A->CurrentLevel()));
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_FALSE(B->Unlocked());
    EXPECT_TRUE(lineB.gameObject().activeSelf());
}

// Lines taken back by the pool (every scene change despawns all) hear no
// more purchases and never show themselves again; a hidden panel hears no
// gear production.
TEST_F(GearsPanelTest, NothingStaysSubscribedOnceHiddenOrDespawned) {
    OpenPanel();
    const std::size_t gearsListeners = game::EventsController::UpdateGearsFinished.Count();
    panel->gameObject().SetActive(false);
    EXPECT_EQ(game::EventsController::UpdateGearsFinished.Count(), gearsListeners - 1);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(game::EventsController::UpdateGearsFinished.Count(), gearsListeners);

    const std::size_t levelListeners = game::EventsController::AutobuyerLevelBought.Count();
    game::PoolExtensions::DespawnAll();
    A->FreeUpgrade(BigDouble(1.0));
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), levelListeners - 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Line(i).gameObject().activeSelf()) << "line " << i;
        EXPECT_FALSE(engine::Pool::IsSpawned(Line(i).gameObject()));
    }
}

}  // namespace
}  // namespace ticks::test
