// The prestige panel on the economy fixture: the prestige button against the
// requirement and against ticks spent after it was last updated, the rows
// that sell prestige upgrades (order, texts, purchase, button states, the
// autobuyer rows' latch) and the panel a prestige's reload builds again.

#include "ScreensFixture.h"

#include "game/audio/GameSounds.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "screens/prestige/PrestigePanel.h"
#include "screens/prestige/PrestigeUpgradeRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace ticks::test {
namespace {

using game::PrestigeController;
using game::SaveGameController;
using numbers::BigDouble;

class PrestigePanelTest : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        ListenToSounds();
        // Built again by every main scene: a prestige's reload makes a new one.
        BuildInPanelArea([this](engine::GameObject& area) { panel = &game::PrestigePanel::Build(area); });
    }

    static void SetShards(double shards) {
        SaveGameController::PrestigeModel().CurrentPrestigePoints = BigDouble(shards);
        game::PrestigeEventController::FireUpdateShards();
    }
    static void SetTicks(const BigDouble& ticks) { SaveGameController::ResourcesModel().Ticks = ticks; }

    engine::Button& PrestigeButton() const { return *panel->prestigeNowButton; }
    game::PrestigeUpgradeRow& Row(std::size_t index) const { return *panel->Rows().at(index); }
    static std::string EffectOf(const game::PrestigeUpgradeRow& row) { return row.upgradeEffect->text(); }
    static std::string CostOf(const game::PrestigeUpgradeRow& row) { return row.upgradeCost->text(); }
    static bool Shown(const game::PrestigeUpgradeRow& row) { return row.gameObject().activeSelf(); }
    static bool Buyable(const game::PrestigeUpgradeRow& row) { return row.buyButton->IsInteractable(); }

    game::PrestigePanel* panel = nullptr;
};

constexpr const char* kNothingPending =
    "Prestige now: + <color=orange>0</color> <sprite=11> & + <color=orange>1.5</color> <sprite=7>";

// The run is capped only once the stock is strictly above the requirement;
// the button and its text follow every frame.
TEST_F(PrestigePanelTest, PrestigeButtonOpensOnlyAboveTheRequirement) {
    StartEconomy();
    // Not even for the frame before the first update.
    EXPECT_FALSE(PrestigeButton().interactable());
    EXPECT_EQ(panel->prestigeNowButtonText->text(), kNothingPending);

    const BigDouble requirement = PrestigeController::TicksRequiredForPrestige();
    const struct {
        BigDouble ticks;
        bool open;
    } cases[] = {{requirement.Subtract(BigDouble::dOne), false},
                 {requirement, false},
                 {requirement.Add(BigDouble::dOne), true},
                 {requirement, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks.toDouble());
        SetTicks(c.ticks);
        StepFrames(1);
        EXPECT_EQ(PrestigeButton().IsInteractable(), c.open);
    }

    // Two gear upgrades bought this run, 1.5 shards each.
    SaveGameController::AutoBuyers()[A->GuidId()].GearLevel = BigDouble::dTwo;
    game::GearsController::Instance()->UpdateGearsGeneratedBonus();
    StepFrames(1);
    EXPECT_EQ(panel->prestigeNowButtonText->text(),
              "Prestige now: + <color=orange>3</color> <sprite=11> & + <color=orange>1.5</color> <sprite=7>");
}

// Ticks spent after the button's last update (automation, a purchase, in the
// same frame) reopen the run: the click is refused. A second click of the
// same frame after a prestige is refused too.
TEST_F(PrestigePanelTest, ClickIsRefusedUnlessPrestigeIsOpenAtThatMoment) {
    StartEconomy();
    const BigDouble open = PrestigeController::TicksRequiredForPrestige().Add(BigDouble::dOne);
    SetTicks(open);
    StepFrames(1);
    ASSERT_TRUE(PrestigeButton().IsInteractable());

    ASSERT_TRUE(game::TicksController::TakeTicks(BigDouble::dTen));
    Click(PrestigeButton());
    EXPECT_EQ(SaveGameController::PrestigeModel().TimesPrestiged, BigDouble::dZero);
    EXPECT_EQ(SaveGameController::PrestigeModel().CurrentPrestigeItems, BigDouble::dZero);
    StepFrames(1);
    EXPECT_EQ(ActiveScene(), "MainGameScene");
    EXPECT_FALSE(PrestigeButton().IsInteractable());

    SetTicks(open);
    StepFrames(1);
    Click(PrestigeButton());
    EXPECT_EQ(SaveGameController::PrestigeModel().TimesPrestiged, BigDouble::dOne);
    PrestigeButton().Press();  // still live until the next update
    EXPECT_EQ(SaveGameController::PrestigeModel().TimesPrestiged, BigDouble::dOne);
    EXPECT_EQ(SaveGameController::PrestigeModel().CurrentPrestigeItems, BigDouble(1.5));
}

// The reload after a prestige builds the panel again, with the new run's
// shards, items and row states.
TEST_F(PrestigePanelTest, ThePanelAfterAPrestigeShowsTheNewRun) {
    StartEconomy();
    // Four gear upgrades: 6 shards, enough for an autobuyer row (5) only.
    SaveGameController::AutoBuyers()[A->GuidId()].GearLevel = BigDouble(4.0);
    game::GearsController::Instance()->UpdateGearsGeneratedBonus();
    SetTicks(PrestigeController::TicksRequiredForPrestige().Add(BigDouble::dOne));
    StepFrames(1);
    EXPECT_EQ(panel->currentTimeShards->text(), "You have <color=orange>0</color> <sprite=11>");
    Click(PrestigeButton());

    StepFrames(1);
    ASSERT_EQ(ActiveScene(), "ReloadGameScene");
    StepSeconds(1.5);
    ASSERT_EQ(ActiveScene(), "MainGameScene");
    EXPECT_EQ(panel->currentTimeShards->text(), "You have <color=orange>6</color> <sprite=11>");
    EXPECT_EQ(panel->prestigeItemText->text(), "You have <color=orange>1.5</color> <sprite=7>");
    EXPECT_EQ(panel->prestigeNowButtonText->text(), kNothingPending);
    EXPECT_FALSE(PrestigeButton().IsInteractable());
    ASSERT_EQ(panel->Rows().size(), 5u);
    EXPECT_FALSE(Buyable(Row(0)));
    EXPECT_FALSE(Buyable(Row(1)));
    EXPECT_TRUE(Buyable(Row(2)));
}

// The two gear rows, then one row per autobuyer in registry order; a
// purchase with exactly the price takes every shard, rewrites its own row,
// chimes once, and leaves every shown row it can no longer pay for dead.
TEST_F(PrestigePanelTest, RowsSellTheUpgradesForExactlyTheirPrice) {
    StartEconomy();
    ASSERT_EQ(panel->Rows().size(), 5u);
    const struct {
        const char* name;
        const char* effect;
        const char* cost;
        const char* effectAfter;
        const char* costAfter;
        double price;
        std::function<BigDouble()> level;
    } rows[] = {
        {"PrestigeGearUpgradePrefab", "<sprite=5> 1 -> 1.01", "10 <sprite=11>", "<sprite=5> 1.01 -> 1.02",
         "15 <sprite=11>", 10.0, [] { return SaveGameController::PrestigeModel().PrestigeGearLevel; }},
        {"PrestigeGearCostUpgradePrefab", "<sprite=5> Upgrade Cost 1 -> .95", "10 <sprite=11>",
         "<sprite=5> Upgrade Cost .95 -> .91", "15 <sprite=11>", 10.0,
         [] { return SaveGameController::PrestigeModel().PrestigeGearUpgradeCostLevel; }},
        {"PrestigeAutoBuyerUpgradePrefab", "A Power 1 -> 1.02", "5 <sprite=11>", "A Power 1.02 -> 1.05",
         "6 <sprite=11>", 5.0, [this] { return SaveGameController::AutoBuyers()[A->GuidId()].PrestigLevel; }},
    };
    EXPECT_EQ(EffectOf(Row(3)), "B Power 1 -> 1.02");
    EXPECT_EQ(EffectOf(Row(4)), "C Power 1 -> 1.02");

    int chimed = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& c = rows[i];
        SCOPED_TRACE(c.name);
        game::PrestigeUpgradeRow& row = Row(i);
        EXPECT_EQ(row.gameObject().name(), c.name);
        EXPECT_EQ(EffectOf(row), c.effect);
        EXPECT_EQ(CostOf(row), c.cost);

        // Short by a hair: the button is dead, and a buy changes nothing.
        SetShards(c.price - 0.001);
        EXPECT_FALSE(Buyable(row));
        EXPECT_FALSE(row.BuyUpgrade());
        EXPECT_EQ(c.level(), BigDouble::dZero);

        SetShards(c.price);
        EXPECT_TRUE(Buyable(row));
        Click(*row.buyButton);
        EXPECT_EQ(c.level(), BigDouble::dOne);
        EXPECT_EQ(PrestigeController::CurrentTimeShards(), BigDouble::dZero);
        EXPECT_EQ(EffectOf(row), c.effectAfter);
        EXPECT_EQ(CostOf(row), c.costAfter);
        EXPECT_EQ(Played(game::SoundEffect::Purchase), ++chimed);
        EXPECT_EQ(panel->currentTimeShards->text(), "You have <color=orange>0</color> <sprite=11>");
        for (game::PrestigeUpgradeRow* other : panel->Rows()) {
            if (Shown(*other)) {
                EXPECT_FALSE(Buyable(*other)) << other->gameObject().name();
            }
        }
        StepSeconds(0.1);  // past the chime's repeat gap
    }
}

// A hidden panel holds no text and hears no shards; shown again it and its
// rows read the shards as they are now (a grant raises no event).
TEST_F(PrestigePanelTest, ShardsGainedWhileHiddenAreReadWhenShown) {
    StartEconomy();
    const std::size_t listening = game::PrestigeEventController::UpdateShards.Count();
    panel->gameObject().SetActive(false);
    EXPECT_EQ(panel->currentTimeShards->text(), "");
    EXPECT_EQ(panel->prestigeNowButtonText->text(), "");
    EXPECT_EQ(panel->prestigeItemText->text(), "");
    // The panel and its three shown rows.
    EXPECT_EQ(game::PrestigeEventController::UpdateShards.Count(), listening - 4);

    PrestigeController::AddTimeShards(BigDouble(20.0));
    panel->gameObject().SetActive(true);
    EXPECT_EQ(panel->currentTimeShards->text(), "You have <color=orange>20</color> <sprite=11>");
    EXPECT_EQ(panel->prestigeItemText->text(), "You have <color=orange>0</color> <sprite=7>");
    EXPECT_TRUE(Buyable(Row(0)));
    EXPECT_TRUE(Buyable(Row(1)));
    EXPECT_TRUE(Buyable(Row(2)));
    EXPECT_EQ(game::PrestigeEventController::UpdateShards.Count(), listening);
}

// A new run shows the rows of autobuyers without a child and of those with a
// prestige level; the others wait for their child's level and a purchase,
// and once shown stay shown.
TEST_F(PrestigePanelTest, AutobuyerRowsShowOnceUnlockedAndStaySo) {
    game::SaveFileModel record = NewRecord();
    record.AutoBuyers[C->GuidId()].PrestigLevel = BigDouble::dOne;
    record.PrestigeModel.CurrentPrestigePoints = BigDouble(5.0);
    SaveGameController::SetSaveFile(std::move(record));
    StartEconomy();
    auto& a = static_cast<game::PrestigeAutoBuyerUpgradePrefab&>(Row(2));
    auto& b = static_cast<game::PrestigeAutoBuyerUpgradePrefab&>(Row(3));
    auto& c = static_cast<game::PrestigeAutoBuyerUpgradePrefab&>(Row(4));
    EXPECT_TRUE(Shown(Row(0)));
    EXPECT_TRUE(Shown(Row(1)));
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(c));
    EXPECT_EQ(EffectOf(c), "C Power 1.02 -> 1.05");
    EXPECT_EQ(CostOf(c), "6 <sprite=11>");

    // A free level raises nothing: B waits for the next purchase.
    A->FreeUpgrade(BigDouble::dOne);
    StepFrames(1);
    EXPECT_FALSE(Shown(b));
    SetWallets(100.0, 10.0);
    ASSERT_TRUE(A->UpgradeAutoBuyer());
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(b.isUnlocked);
    EXPECT_TRUE(Buyable(b));

    A->ResetAutoBuyer();
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_TRUE(Shown(b));
}

// Rows back in the pool are let go of their autobuyer: a later purchase
// shows none of them, and none still listens.
TEST_F(PrestigePanelTest, RowsBackInThePoolListenToNothing) {
    StartEconomy();
    auto& b = static_cast<game::PrestigeAutoBuyerUpgradePrefab&>(Row(3));
    ASSERT_FALSE(Shown(b));
    const std::size_t listening = game::EventsController::AutobuyerLevelBought.Count();
    A->FreeUpgrade(BigDouble::dOne);  // B could show now

    game::PoolExtensions::DespawnAll();
    game::EventsController::FireAutobuyerLevelBought();
    for (std::size_t i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Shown(Row(i)));
        EXPECT_FALSE(Row(i).IsBound());
    }
    EXPECT_FALSE(b.isUnlocked);
    EXPECT_LE(game::EventsController::AutobuyerLevelBought.Count() + 3, listening);
}

}  // namespace
}  // namespace ticks::test
