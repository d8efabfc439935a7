// The upgrade panel's automation half: its lines, the pick every scene starts
// with, picking another autobuyer, and a panel shown again after the
// player's orbs changed while it was hidden.

#include "ScreensFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "screens/upgrades/AutoUpgradeSelectorLineItemPrefab.h"
#include "screens/upgrades/UpgradePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::AutoUpgradeSelectorLineItemPrefab;
using numbers::BigDouble;

class UpgradePanelTest : public PanelFixture<game::UpgradePanel> {
public:
    std::vector<AutoUpgradeSelectorLineItemPrefab*> Lines() const {
        std::vector<AutoUpgradeSelectorLineItemPrefab*> lines;
        for (engine::GameObject* child : panel->autoSpawnArea->gameObject().children()) {
            if (auto* line = child->GetComponent<AutoUpgradeSelectorLineItemPrefab>()) lines.push_back(line);
        }
        return lines;
    }

    static engine::Button& LevelBuyButton() {
        return Find<engine::Button>("UpgradePanel/AutobuyLevelButton/BuyButton");
    }
};

// One line per autobuyer, tick-generating ones first; a line shows once its
// autobuyer is unlocked, and stays. The scene starts with A picked.
TEST_F(UpgradePanelTest, LinesFollowTheChainAndTheSceneStartsWithTheFirstTickAutobuyerPicked) {
    StartWithPanel();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const std::vector<std::string> names{"A", "B", "C"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->baseAutoBuyer->autoName, names[i]);
        EXPECT_EQ(lines[i]->autoName->text(), names[i]);
    }
    EXPECT_TRUE(lines[0]->gameObject().activeSelf());
    EXPECT_FALSE(lines[1]->gameObject().activeSelf());  // A owns no level yet
    EXPECT_FALSE(lines[2]->gameObject().activeSelf());
    EXPECT_FALSE(lines[0]->button->interactable());
    EXPECT_EQ(TextOf("UpgradePanel/AutomateSelectedDetailsPrefab/AutoName"), "A");

    A->autoBuyerModel().Level = BigDouble(1.0);
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_TRUE(lines[1]->gameObject().activeInHierarchy());
    EXPECT_FALSE(lines[2]->gameObject().activeSelf());

    Click(*lines[1]->button);
    EXPECT_EQ(TextOf("UpgradePanel/AutomateSelectedDetailsPrefab/AutoName"), "B");
    EXPECT_FALSE(lines[1]->button->interactable());
    EXPECT_TRUE(lines[0]->button->interactable());

    // The latch: A losing its level again does not hide B.
    A->autoBuyerModel().Level = BigDouble::dZero;
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_TRUE(lines[1]->gameObject().activeSelf());
}

// The footer hides the panel at once: its first start, and so the first
// pick, wait until the tab is first opened, and the details hear it.
TEST_F(UpgradePanelTest, AHiddenPanelMakesItsLinesAndFirstPickWhenFirstShown) {
    StartWithPanel(false);
    StepFrames(2);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(TextOf("UpgradePanel/AutomateSelectedDetailsPrefab/AutoName"), "");

    panel->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Lines().size(), 3u);
    EXPECT_EQ(TextOf("UpgradePanel/AutomateSelectedDetailsPrefab/AutoName"), "A");
    EXPECT_EQ(TextOf("UpgradePanel/AutobuyLevelButton/BuyButton/Text"), "- 1 <sprite=4>");
}

// Orbs that come or go while the panel is hidden are seen when it is shown
// again: an affordable level can be bought, an unaffordable one cannot.
TEST_F(UpgradePanelTest, AutomationButtonsCatchUpWithTheOrbsWhenThePanelIsShownAgain) {
    StartWithPanel();
    EXPECT_FALSE(LevelBuyButton().interactable());

    panel->gameObject().SetActive(false);
    game::EnhancementOrbsController::AddOrb(BigDouble(1.0));
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(LevelBuyButton().interactable());
    Click(LevelBuyButton());
    EXPECT_EQ(A->AutomateAutobuyLevel(), BigDouble(1.0));

    game::EnhancementOrbsController::AddOrb(BigDouble(2.0));
    EXPECT_TRUE(LevelBuyButton().interactable());  // the next level costs 2
    panel->gameObject().SetActive(false);
    ASSERT_TRUE(game::EnhancementOrbsController::SpendOrbs(BigDouble(2.0)));
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(LevelBuyButton().interactable());
}

// Lines given back to the pool (before every reload) forget their autobuyer
// and hear nothing more, whether they were shown or hidden.
TEST_F(UpgradePanelTest, DespawnedLinesStopListeningAndStayHidden) {
    const std::size_t before = game::EventsController::AutobuyerLevelBought.Count();
    StartWithPanel();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), before + 3);
    EXPECT_EQ(game::EventsController::AutoUpgradeSelectorLineItemClicked.Count(), 2u);  // A's line, the details

    game::PoolExtensions::DespawnAll();
    A->autoBuyerModel().Level = BigDouble(1.0);
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), before);
    for (AutoUpgradeSelectorLineItemPrefab* line : lines) {
        EXPECT_FALSE(line->gameObject().activeSelf());
        EXPECT_EQ(line->baseAutoBuyer, nullptr);
        EXPECT_FALSE(line->isUnlocked);
    }
    EXPECT_EQ(game::EventsController::AutoUpgradeSelectorLineItemClicked.Count(), 1u);  // the details alone
}

// With no autobuyer to pick, the details stay empty: nothing to buy or
// switch, no fill.
TEST_F(UpgradePanelTest, WithNothingPickedTheDetailsShowTheirEmptyState) {
    StartWithPanel();
    game::EventsController::FireAutoUpgradeSelectorLineItemClicked(nullptr);
    StepFrames(1);
    EXPECT_EQ(TextOf("UpgradePanel/AutomateSelectedDetailsPrefab/AutoName"), "");
    for (const char* button : {"AutobuyLevelButton", "AutobuyPowerLevelButton", "AutobuyGearLevelButton"}) {
        SCOPED_TRACE(button);
        const std::string path = std::string("UpgradePanel/") + button;
        EXPECT_EQ(TextOf(path + "/RateIncrease"), "");
        EXPECT_EQ(TextOf(path + "/BuyButton/Text"), "");
        EXPECT_FALSE(Find<engine::Button>(path + "/BuyButton").interactable());
        EXPECT_FALSE(Find<engine::Toggle>(path + "/IsEnabled").interactable());
        EXPECT_FLOAT_EQ(Find<engine::Image>(path + "/AmountDone/Fill").fillAmount(), 0.0f);
    }
    for (AutoUpgradeSelectorLineItemPrefab* line : Lines()) {
        EXPECT_TRUE(!line->gameObject().activeSelf() || line->button->interactable());
    }
}

// The cards stand one under the other inside the panel, as tall as their
// content, and the list of lines takes what is left: room for the chain.
TEST_F(UpgradePanelTest, TheCardsKeepToTheirContentAndTheListTakesTheRest) {
    StartWithPanel();
    StepFrames(1);
    engine::LayoutRebuilder::RebuildDirty();
    const auto rect = [](const char* path) {
        return static_cast<const engine::RectTransform&>(FindObject(path)->transform()).canvasRect();
    };
    const engine::Rect area = rect("UpgradePanel"), exchange = rect("UpgradePanel/Exchange"),
                       details = rect("UpgradePanel/AutomateSelectedDetailsPrefab"),
                       list = rect("UpgradePanel/AutoSpawnArea");
    EXPECT_NEAR(exchange.y, area.y + game::look::kPanelPadding, 0.5f);
    EXPECT_NEAR(details.y, exchange.yMax() + game::look::kSpacing, 0.5f);
    EXPECT_NEAR(list.y, details.yMax() + game::look::kSpacing, 0.5f);
    EXPECT_NEAR(list.yMax(), area.yMax() - game::look::kPanelPadding, 0.5f);
    EXPECT_GE(list.height, 3 * 40.0f);
}

}  // namespace
}  // namespace ticks::test
