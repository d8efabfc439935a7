#include "AutobuyerScreensFixture.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"
#include "screens/gears/EnhancementPrefab.h"

#include <gtest/gtest.h>

namespace ticks::test {
namespace {

using game::BuyAmountPercent;
using numbers::BigDouble;

constexpr const char* kBuy = "BuyAutobuyerButtonPrefab";
constexpr const char* kPower = "PowerUpgradeButtonPrefab";
constexpr const char* kMulti = "MultiUpgradeButtonPrefab";

class AutobuyerDetailsTest : public AutobuyerScreensFixture {
protected:
    // A new record with this share and saved selection.
    static void UseRecord(BuyAmountPercent share, const game::BaseAutoBuyerSO* selected = nullptr) {
        game::SaveFileModel record = NewRecord();
        record.PercentBuying = share;
        if (selected != nullptr) record.LastSelectedAutoBuyer = selected->GuidId();
        game::SaveGameController::SetSaveFile(std::move(record));
    }
    // Levels of A, B and C, set once game time stands still.
    void SetLevels(double a, double b, double c) {
        A->autoBuyerModel().Level = BigDouble(a);
        B->autoBuyerModel().Level = BigDouble(b);
        C->autoBuyerModel().Level = BigDouble(c);
    }
    // The wallets, then long enough for every widget to refresh.
    void Settle(double tickStock, double gears) {
        SetWallets(tickStock, gears);
        StepSeconds(0.25);
    }
};

// A with 1000 ticks and 40 gears: by ticks it could buy 100 levels, by gears
// 40; the share takes its part of the 40 (floored), and an offer that buys
// none shows the price of one level.
struct ShareCase {
    BuyAmountPercent share;
    const char* shareText;
    const char* buyAmount;
    const char* tickPrice;
    const char* gearPrice;
    bool canBuy;
    const char* tickShare;
    const char* gearShare;
};

class AutobuyerShareTest : public AutobuyerDetailsTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(AutobuyerShareTest, DetailsAndBuyOfferFollowTheShare) {
    const ShareCase& c = GetParam();
    UseRecord(c.share);
    StartPanel();
    Settle(1000, 40);
    EXPECT_EQ(TextOf("BuyAutobuyerBuyAmountButtonPrefab/Text"), c.shareText);
    EXPECT_EQ(OfferText(kBuy, "BuyButton/Text"), c.buyAmount);
    EXPECT_EQ(OfferText(kBuy, "CostOne"), c.tickPrice);
    EXPECT_EQ(OfferText(kBuy, "CostTwo"), c.gearPrice);
    EXPECT_EQ(OfferText(kBuy, "CostThree"), "");
    EXPECT_EQ(OfferButton(kBuy).interactable(), c.canBuy);
    EXPECT_EQ(Detail("AutobuyerUpgradeCostOne"), c.tickShare);
    EXPECT_EQ(Detail("AutobuyerUpgradeCostTwo"), c.gearShare);
    EXPECT_EQ(Detail("AutobuyerUpgradeCostThree"), "");

    EXPECT_EQ(Detail("AutoName"), "A");
    EXPECT_EQ(Detail("AutobuyerUpgradeCostTitle"), "Buying A will cost:");
    EXPECT_EQ(Detail("SingleProduction"), "Each produces 1.75 <sprite=10> /s");
    EXPECT_EQ(Detail("TotalProduction"), "Total <sprite=10> production is 0 /s");
    EXPECT_EQ(Detail("BuyPerSecond"), "You can buy 0 /s with production");
    EXPECT_EQ(Detail("ParentProduction"), "+ 0 from B /s");
    EXPECT_EQ(Detail("MultiFormula"), "Multi effect: x1");
    EXPECT_EQ(Detail("PowerFormula"), "Power effect: x1");
}

INSTANTIATE_TEST_SUITE_P(
    Shares, AutobuyerShareTest,
    ::testing::Values(
        ShareCase{BuyAmountPercent::One, "+ 1%", "+ 1", "- 10 <sprite=10>", "- 1 <sprite=5>", false,
                  "0% of <sprite=10>", "0% of <sprite=5>"},
        ShareCase{BuyAmountPercent::TwentyFive, "+ 25%", "+ 10", "- 100 <sprite=10>", "- 10 <sprite=5>", true,
                  "10% of <sprite=10>", "25% of <sprite=5>"},
        ShareCase{BuyAmountPercent::Fifty, "+ 50%", "+ 20", "- 200 <sprite=10>", "- 20 <sprite=5>", true,
                  "20% of <sprite=10>", "50% of <sprite=5>"},
        ShareCase{BuyAmountPercent::Hundred, "+ 100%", "+ 40", "- 400 <sprite=10>", "- 40 <sprite=5>", true,
                  "40% of <sprite=10>", "100% of <sprite=5>"}));

// Where the selected autobuyer stands in the chain decides the parent line,
// the child price lines, the child term of the per-second figure and the
// multi offer. Levels A 3, B 2, C 1; each A level makes 1.75 ticks a
// second, so 5.25 ticks and 2 gears are made per second.
struct ChainCase {
    const char* name;
    const char* parentLine;
    const char* childShare;
    const char* childPrice;
    const char* buyPerSecond;
    bool multiShown;
};

class AutobuyerChainPlaceTest : public AutobuyerDetailsTest, public ::testing::WithParamInterface<ChainCase> {
protected:
    const game::BaseAutoBuyerSO* Named(const std::string& name) const {
        return name == "A" ? static_cast<const game::BaseAutoBuyerSO*>(A) : name == "B" ? B : C;
    }
};

TEST_P(AutobuyerChainPlaceTest, TheSavedSelectionShowsItsPlaceInTheChain) {
    const ChainCase& c = GetParam();
    UseRecord(BuyAmountPercent::Hundred, Named(c.name));
    StartPanel();
    SetLevels(3, 2, 1);
    Settle(1000, 40);
    EXPECT_EQ(Detail("AutoName"), c.name);
    EXPECT_EQ(Detail("ParentProduction"), c.parentLine);
    EXPECT_EQ(Detail("AutobuyerUpgradeCostThree"), c.childShare);
    EXPECT_EQ(OfferText(kBuy, "CostThree"), c.childPrice);
    EXPECT_EQ(Detail("BuyPerSecond"), c.buyPerSecond);
    EXPECT_EQ(FindObject(kMulti)->activeSelf(), c.multiShown);
    // Restored from the record, not clicked: no line is marked yet.
    for (auto* line : lines) EXPECT_TRUE(line->button->interactable());
}

INSTANTIATE_TEST_SUITE_P(
    Places, AutobuyerChainPlaceTest,
    ::testing::Values(
        // No child: no child lines, ticks 5.25/10 and gears 2/1 a second.
        ChainCase{"A", "+ 1 from B /s", "", "", "You can buy .53 /s with production", true},
        // B's 2 levels make 1 A level a second, at 4 A levels each; its
        // own share buys none, since A holds only 3.
        ChainCase{"B", "+ .25 from C /s", "0% of A", "- 4 A", "You can buy .05 /s with production", true},
        // The top: no parent, no multi; 5.25/1000 a second reads as below 0.01.
        ChainCase{"C", "", "100% of B", "- 2 B", "You can buy >0.01 /s with production", false}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The buy button buys the share's levels; the offer and the details catch
// up at their next refresh.
TEST_F(AutobuyerDetailsTest, TheBuyButtonBuysTheOfferedLevels) {
    StartPanel();
    Settle(1000, 40);
    Click(OfferButton(kBuy));
    EXPECT_EQ(A->CurrentLevel(), BigDouble(40.0));
    EXPECT_EQ(game::TicksController::CurrentTicks(), BigDouble(600.0));
    StepSeconds(0.25);
    EXPECT_EQ(LineOf(A).qty->text(), "40");
    EXPECT_EQ(OfferText(kBuy, "BuyButton/Text"), "+ 1");
    EXPECT_EQ(OfferText(kBuy, "CostOne"), "- 10 <sprite=10>");
    EXPECT_FALSE(OfferButton(kBuy).interactable());
    EXPECT_EQ(Detail("TotalProduction"), "Total <sprite=10> production is 70 /s");
    // Nothing affordable: no ticks asked of 600; of 0 gears, 0/0 reads as all.
    EXPECT_EQ(Detail("AutobuyerUpgradeCostOne"), "0% of <sprite=10>");
    EXPECT_EQ(Detail("AutobuyerUpgradeCostTwo"), "100% of <sprite=5>");
}

// The power and multi offers name their level, buy through their buttons,
// and the effect lines follow the purchase.
TEST_F(AutobuyerDetailsTest, PowerAndMultiButtonsBuyAndUpdateTheirLevelsAndEffects) {
    StartPanel();
    SetLevels(200, 200, 0);
    Settle(1000, 1000);
    EXPECT_EQ(OfferText(kPower, "UpgradeName"), "Power 0");
    EXPECT_EQ(OfferText(kMulti, "UpgradeName"), "Multi 0");
    EXPECT_EQ(OfferText(kPower, "CostOne").substr(0, 2), "- ");
    EXPECT_TRUE(OfferText(kPower, "CostOne").ends_with(" A"));
    EXPECT_TRUE(OfferText(kMulti, "CostOne").ends_with(" B"));
    EXPECT_TRUE(OfferText(kMulti, "CostTwo").ends_with(" <sprite=5>"));

    Click(OfferButton(kPower));
    ASSERT_GT(A->PowerLevel(), BigDouble::dZero);
    EXPECT_EQ(OfferText(kPower, "UpgradeName"), "Power " + game::GameTextController::GetNumber(A->PowerLevel()));
    EXPECT_NE(Detail("PowerFormula"), "Power effect: x1");

    Click(OfferButton(kMulti));
    ASSERT_GT(A->MultiLevel(), BigDouble::dZero);
    EXPECT_EQ(OfferText(kMulti, "UpgradeName"), "Multi " + game::GameTextController::GetNumber(A->MultiLevel()));
    EXPECT_NE(Detail("MultiFormula"), "Multi effect: x1");
}

// The share button walks 100 % -> 1 % -> 25 % -> 50 % -> 100 % and keeps the
// choice in the record.
TEST_F(AutobuyerDetailsTest, TheShareButtonCyclesBackToItsStart) {
    StartPanel();
    engine::Button& share = Find<engine::Button>("BuyAutobuyerBuyAmountButtonPrefab");
    const std::pair<const char*, BuyAmountPercent> steps[] = {{"+ 1%", BuyAmountPercent::One},
                                                              {"+ 25%", BuyAmountPercent::TwentyFive},
                                                              {"+ 50%", BuyAmountPercent::Fifty},
                                                              {"+ 100%", BuyAmountPercent::Hundred}};
    EXPECT_EQ(TextOf("BuyAutobuyerBuyAmountButtonPrefab/Text"), "+ 100%");
    for (const auto& [text, value] : steps) {
        Click(share);
        EXPECT_EQ(TextOf("BuyAutobuyerBuyAmountButtonPrefab/Text"), text);
        EXPECT_EQ(game::SaveGameController::PercentBuying(), value);
    }
}

// The offers refresh on real time while the game is paused: the buy offer
// every 0.2 s (13 frames of 1/60 s), the details every 0.05 s.
TEST_F(AutobuyerDetailsTest, OffersRefreshOnTheirOwnPeriodsOfRealTime) {
    StartPanel();
    Settle(1000, 40);
    // Find a refresh of the buy offer.
    SetWallets(1000, 30);
    int frames = 0;
    while (OfferText(kBuy, "BuyButton/Text") != "+ 30" && frames < 20) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(OfferText(kBuy, "BuyButton/Text"), "+ 30");

    SetWallets(1000, 20);
    StepFrames(4);
    EXPECT_EQ(Detail("AutobuyerUpgradeCostTwo"), "100% of <sprite=5>");  // 20 of 20, already
    StepFrames(7);
    EXPECT_EQ(OfferText(kBuy, "BuyButton/Text"), "+ 30");  // 11 frames: not yet
    StepFrames(2);
    EXPECT_EQ(OfferText(kBuy, "BuyButton/Text"), "+ 20");
}

// Nothing selected, or a record replaced under the screen: empty lines and
// nothing to press, then the new record's values, never the old ones.
TEST_F(AutobuyerDetailsTest, EmptySelectionAndAReplacedRecordShowNothingStale) {
    StartPanel();
    Settle(1000, 40);
    Click(OfferButton(kBuy));

    details->OnAutoSelectorLineItemClicked(nullptr);
    StepSeconds(0.25);
    for (const char* name : {"AutoName", "SingleProduction", "TotalProduction", "BuyPerSecond", "ParentProduction",
                             "AutobuyerUpgradeCostOne", "AutobuyerUpgradeCostTitle", "MultiFormula"})
        EXPECT_EQ(Detail(name), "") << name;
    EXPECT_EQ(OfferText(kBuy, "BuyButton/Text"), "");
    EXPECT_FALSE(OfferButton(kBuy).interactable());
    EXPECT_FALSE(OfferButton(kPower).interactable());
    EXPECT_FALSE(FindObject(kMulti)->activeSelf());
    EXPECT_FALSE(Find<engine::Button>("EnhanceButton").interactable());

    game::SaveGameController::SetSaveFile(NewRecord());
    Click(*LineOf(A).button);
    StepSeconds(0.25);
    EXPECT_EQ(LineOf(A).qty->text(), "0");
    EXPECT_EQ(Detail("TotalProduction"), "Total <sprite=10> production is 0 /s");
    EXPECT_TRUE(FindObject(kMulti)->activeSelf());
}

// Hiding the card empties the lines it refreshes (and keeps the rest);
// the enhance button opens the selected autobuyer's enhancements.
TEST_F(AutobuyerDetailsTest, HidingClearsRefreshedLinesAndEnhanceOpensThePopup) {
    StartPanel();
    Settle(1000, 40);
    details->gameObject().SetActive(false);
    EXPECT_EQ(Detail("SingleProduction"), "");
    EXPECT_EQ(Detail("AutobuyerUpgradeCostOne"), "");
    EXPECT_EQ(Detail("AutoName"), "A");
    details->gameObject().SetActive(true);
    StepFrames(4);
    EXPECT_EQ(Detail("SingleProduction"), "Each produces 1.75 <sprite=10> /s");

    Click("EnhanceButton");
    auto& popup = Find<game::EnhancementPrefab>("EnhancementPrefab");
    EXPECT_EQ(popup.title->text(), "A");
}

engine::Rect CanvasRect(const engine::GameObject& object) {
    return static_cast<const engine::RectTransform&>(object.transform()).canvasRect();
}

// The card and the lines fill the panel's column; every button of the card
// lies inside it, the offers side by side; a line is one compact row.
TEST_F(AutobuyerDetailsTest, CardAndLinesFitThePanelColumn) {
    StartPanel();
    SetLevels(3, 2, 1);
    game::EventsController::FireAutobuyerLevelBought();
    Settle(1000, 40);
    engine::LayoutRebuilder::RebuildDirty();
    const float column = game::look::kScreenWidth - 2 * game::look::kPanelPadding;
    const engine::Rect card = CanvasRect(details->gameObject());
    EXPECT_FLOAT_EQ(card.width, column);
    EXPECT_LT(card.height, 380.0f);  // room for four lines or more under it
    for (const char* name : {"BuyAutobuyerButtonPrefab/BuyButton", "PowerUpgradeButtonPrefab/BuyButton",
                             "MultiUpgradeButtonPrefab/BuyButton", "BuyAutobuyerBuyAmountButtonPrefab",
                             "EnhanceButton"}) {
        const engine::Rect button = CanvasRect(*FindObject(name));
        EXPECT_GE(button.x, card.x) << name;
        EXPECT_LE(button.xMax(), card.xMax()) << name;
        EXPECT_GE(button.y, card.y) << name;
        EXPECT_LE(button.yMax(), card.yMax()) << name;
        EXPECT_GT(button.width, 30.0f) << name;
    }
    const engine::Rect buy = CanvasRect(*FindObject("BuyAutobuyerButtonPrefab/BuyButton"));
    const engine::Rect multi = CanvasRect(*FindObject("MultiUpgradeButtonPrefab/BuyButton"));
    EXPECT_FLOAT_EQ(buy.y, multi.y);
    for (auto* line : lines) {
        const engine::Rect rect = CanvasRect(line->gameObject());
        EXPECT_FLOAT_EQ(rect.width, column) << line->baseAutoBuyer->autoName;
        EXPECT_GE(rect.height, 60.0f);
        EXPECT_LE(rect.height, 70.0f);
    }
}

}  // namespace
}  // namespace ticks::test
