#include "AutobuyerScreensFixture.h"

#include "game/events/EventsController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

namespace ticks::test {
namespace {

using numbers::BigDouble;

class AutobuyerSelectionTest : public AutobuyerScreensFixture {
protected:
    static void SetLevel(const game::BaseAutoBuyerSO* autoBuyer, double level) {
        autoBuyer->autoBuyerModel().Level = BigDouble(level);
    }
    bool Shown(const game::BaseAutoBuyerSO* autoBuyer) const {
        return LineOf(autoBuyer).gameObject().activeInHierarchy();
    }
};

// Lines stand in the controller's order: tick-generating first, then the
// generators. A line shows once its autobuyer's child owns a level, and only
// a purchase tells it so; once shown it stays.
TEST_F(AutobuyerSelectionTest, LinesStandInChainOrderAndShowOnceUnlockedByAPurchase) {
    StartPanel();
    ASSERT_EQ(lines.size(), 3u);
    engine::GameObject& content = *lines[0]->gameObject().parent();
    std::vector<std::string> names;
    for (engine::GameObject* child : content.children())
        names.push_back(child->GetComponent<game::AutoSelectorLineItemPrefab>()->autoName->text());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(Shown(A));
    EXPECT_FALSE(Shown(B));
    EXPECT_FALSE(Shown(C));

    // Levels from production or items raise no event: B waits for a purchase.
    A->FreeUpgrade(BigDouble(2.0));
    StepFrames(1);
    EXPECT_FALSE(Shown(B));
    SetWallets(1000, 40);
    StepSeconds(0.25);
    Click(OfferButton("BuyAutobuyerButtonPrefab"));
    StepFrames(1);
    EXPECT_TRUE(Shown(B));
    EXPECT_FALSE(Shown(C));
    EXPECT_EQ(LineOf(A).qty->text(), "42");

    // The latch: A losing its levels does not hide B again.
    SetLevel(A, 0);
    game::EventsController::FireAutobuyerLevelBought();
    StepFrames(1);
    EXPECT_TRUE(Shown(B));
    EXPECT_EQ(LineOf(A).qty->text(), "0");
}

// A new game shows the first tick-generating autobuyer with no line marked;
// a click marks that line only, switches the details, and is saved.
TEST_F(AutobuyerSelectionTest, AClickMarksItsLineSwitchesTheDetailsAndIsRemembered) {
    StartPanel();
    SetLevel(A, 3);
    SetLevel(B, 1);
    game::EventsController::FireAutobuyerLevelBought();
    EXPECT_EQ(Detail("AutoName"), "A");
    for (auto* line : lines) {
        EXPECT_TRUE(line->button->interactable()) << line->baseAutoBuyer->autoName;
        EXPECT_FALSE(line->selectedMarker->activeSelf());
    }

    Click(*LineOf(B).button);
    // At once, in the same frame, and never with A's product.
    EXPECT_EQ(Detail("AutoName"), "B");
    EXPECT_EQ(Detail("SingleProduction"), "Each produces .5 A /s");
    EXPECT_EQ(Detail("TotalProduction"), "Total A production is .5 /s");
    EXPECT_EQ(Detail("AutobuyerUpgradeCostTitle"), "Buying B will cost:");
    EXPECT_EQ(Detail("ParentProduction"), "+ 0 from C /s");
    EXPECT_FALSE(LineOf(B).button->interactable());
    EXPECT_TRUE(LineOf(B).selectedMarker->activeSelf());
    EXPECT_TRUE(LineOf(A).button->interactable());
    EXPECT_TRUE(LineOf(C).button->interactable());
    EXPECT_EQ(game::SaveGameController::LastSelectedAutobuyer(), B->GuidId());

    Click(*LineOf(A).button);
    EXPECT_EQ(Detail("SingleProduction"), "Each produces 1.75 <sprite=10> /s");
    EXPECT_TRUE(LineOf(B).button->interactable());
    EXPECT_FALSE(LineOf(B).selectedMarker->activeSelf());
    EXPECT_FALSE(LineOf(A).button->interactable());
}

// A line back in the pool no longer hears purchases: it is neither shown
// again by one nor left in the static event's list, whether it was shown
// (A) or still waiting hidden (B) when it went.
TEST_F(AutobuyerSelectionTest, ADespawnedLineStopsListeningForPurchases) {
    StartPanel();
    const std::size_t listening = game::EventsController::AutobuyerLevelBought.Count();
    // Hiding the panel (a tab switch) is not a despawn: hidden lines still wait.
    engine::GameObject& panel = *FindObject("MainTimePanel");
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), listening);

    game::AutoSelectorLineItemPrefab& lineA = LineOf(A);
    game::AutoSelectorLineItemPrefab& lineB = LineOf(B);
    game::PoolExtensions::Despawn(lineA);
    game::PoolExtensions::Despawn(lineB);
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), listening - 2) << "both let go at once";

    SetLevel(A, 5);
    game::EventsController::FireAutobuyerLevelBought();
    StepFrames(1);
    EXPECT_EQ(game::EventsController::AutobuyerLevelBought.Count(), listening - 2);
    EXPECT_FALSE(lineA.gameObject().activeSelf());
    EXPECT_FALSE(lineB.gameObject().activeSelf());
}

}  // namespace
}  // namespace ticks::test
