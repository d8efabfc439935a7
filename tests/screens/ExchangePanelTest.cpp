// The upgrade panel's exchange: its prices and gains as the exchanges made so
// far set them, a successful exchange of each kind, and refusals that leave
// everything as it was.

#include "ScreensFixture.h"

#include "game/currency/GemController.h"
#include "game/prestige/PrestigeItemController.h"
#include "screens/upgrades/UpgradePanel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ticks::test {
namespace {

using numbers::BigDouble;

// Every array of label texts in these tests follows this order: the explanation first, then the
// orb offer's two prices and gain, then the gem offer's three prices and gain. Moving an entry
// means moving the same position in each PriceCase.
constexpr std::array<const char*, 8> kLabels{
    "ExchangeExplain",       "EnhancementPrestigeItemCost", "EnhancementTimeCost", "EnhancementBuyButton/Text",
    "GemEnhancementCost",    "GemGearCost",                 "GemTimeCost",         "GemBuyButton/Text"};

class ExchangePanelTest : public PanelFixture<game::UpgradePanel> {
public:
    // The panel over a record with these exchanges already made.
    void StartWithPanel(double orbsBought = 0.0, double gemsBought = 0.0) {
        // The record goes in before the panel is built, so the first texts read already reflect
        // these counts. With both arguments left at 0 the tests start from the first exchange's
        // prices.
        game::SaveFileModel record = NewRecord();
        record.ExchangeModel.EnhancementOrbsBought = orbsBought;
        record.ExchangeModel.GemsBought = gemsBought;
        game::SaveGameController::SetSaveFile(std::move(record));
        // The qualifier is needed: a bare StartWithPanel() would pick this overload with its
        // defaults and call itself without end.
        PanelFixture::StartWithPanel();
    }

    // The strings are copies, so a snapshot taken before a click or a hide can be compared with a
    // later one.
    static std::array<std::string, 8> Texts() {
        std::array<std::string, 8> texts;
        for (std::size_t i = 0; i < kLabels.size(); ++i) texts[i] = TextOf(std::string("UpgradePanel/") + kLabels[i]);
        return texts;
    }

    // Prestige items, ticks, orbs, gears.
    static void SetHoldings(double prestigeItems, double tickStock, double orbs, double gears) {
        // The argument order differs from that of SetWallets, which takes ticks and then gears.
        game::SaveGameController::PrestigeModel().CurrentPrestigeItems = BigDouble(prestigeItems);
        game::SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(orbs);
        SetWallets(tickStock, gears);
    }
    // The order matches SetHoldings and RefusalCase::holdings. Gems are not among the four, so
    // tests that care about them compare CurrentGems separately.
    static std::array<BigDouble, 4> Holdings() {
        return {game::PrestigeItemController::PrestigeItems(), game::SaveGameController::ResourcesModel().Ticks,
                game::EnhancementOrbsController::EnhancementOrb(), game::SaveGameController::ResourcesModel().Gears};
    }
};

struct PriceCase {
    double orbsBought;
    double gemsBought;
    std::array<const char*, 8> texts;
};

class ExchangePriceTest : public ExchangePanelTest, public testing::WithParamInterface<PriceCase> {};

// Prices rise with the exchanges made; the gains never change.
TEST_P(ExchangePriceTest, PricesFollowTheExchangesMadeAndHidingClearsEveryLabel) {
    const PriceCase& c = GetParam();
    StartWithPanel(c.orbsBought, c.gemsBought);
    const auto texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], c.texts[i]) << kLabels[i];

    // The labels are read while the panel is inactive, then must return unchanged once it is shown
    // again.
    panel->gameObject().SetActive(false);
    for (const std::string& text : Texts()) EXPECT_EQ(text, "");
    panel->gameObject().SetActive(true);
    EXPECT_EQ(Texts(), texts);
}

// The large prices are powers of the first one. After 19 orb exchanges the tick price is 1000^20 =
// 1.00e60; after 5 gem exchanges gears and ticks each cost 5000^6, about 1.56e22. The small prices
// climb far more slowly, from 1 to 2 in both offers.
INSTANTIATE_TEST_SUITE_P(
    ExchangesMade, ExchangePriceTest,
    testing::Values(
        PriceCase{0.0, 0.0,
                  {"Exchange resources for <sprite=4> or <sprite=6>!", "- 1 <sprite=7>", "- 1000 <sprite=10>",
                   "+ 1 <sprite=4>", "- 1 <sprite=4>", "- 5000 <sprite=5>", "- 5000 <sprite=10>", "+ 40 <sprite=6>"}},
        PriceCase{19.0, 5.0,
                  {"Exchange resources for <sprite=4> or <sprite=6>!", "- 2 <sprite=7>", "- 1.00e60 <sprite=10>",
                   "+ 1 <sprite=4>", "- 2 <sprite=4>", "- 1.56e22 <sprite=5>", "- 1.56e22 <sprite=10>",
                   "+ 40 <sprite=6>"}}));

TEST_F(ExchangePanelTest, AnOrbExchangePaysItsPriceAndShowsTheNextOne) {
    StartWithPanel();
    // Exactly the first price, so a successful exchange must bring both prestige items and ticks
    // to zero.
    SetHoldings(1.0, 1000.0, 0.0, 0.0);
    Click("UpgradePanel/EnhancementBuyButton");
    EXPECT_EQ(Holdings(), (std::array<BigDouble, 4>{BigDouble::dZero, BigDouble::dZero, BigDouble(1.0), BigDouble::dZero}));
    EXPECT_EQ(game::SaveGameController::ExchangeModel().EnhancementOrbsBought, 1.0);
    EXPECT_EQ(TextOf("UpgradePanel/EnhancementPrestigeItemCost"), "- 1 <sprite=7>");
    // The second exchange costs 1000^2 ticks, while the prestige item price is still 1.
    EXPECT_EQ(TextOf("UpgradePanel/EnhancementTimeCost"), "- 1.00e6 <sprite=10>");
    EXPECT_EQ(TextOf("UpgradePanel/GemEnhancementCost"), "- 1 <sprite=4>");  // the gem offer's own count
}

TEST_F(ExchangePanelTest, AGemExchangePaysItsPriceAndShowsTheNextOne) {
    StartWithPanel();
    SetHoldings(0.0, 5000.0, 1.0, 5000.0);
    // The balance is read first because the test assumes nothing about how many gems a new record
    // holds.
    const double gems = game::GemController::CurrentGems();
    Click("UpgradePanel/GemBuyButton");
    EXPECT_EQ(game::GemController::CurrentGems(), gems + 40.0);
    EXPECT_EQ(Holdings(), (std::array<BigDouble, 4>{BigDouble::dZero, BigDouble::dZero, BigDouble::dZero, BigDouble::dZero}));
    // 5000^2 = 2.50e7, for gears and ticks alike.
    EXPECT_EQ(TextOf("UpgradePanel/GemGearCost"), "- 2.50e7 <sprite=5>");
    EXPECT_EQ(TextOf("UpgradePanel/GemTimeCost"), "- 2.50e7 <sprite=10>");
    EXPECT_EQ(TextOf("UpgradePanel/GemBuyButton/Text"), "+ 40 <sprite=6>");
}

struct RefusalCase {
    const char* button;
    // Used only in the trace message; the shortage itself comes from holdings.
    const char* shortOf;
    std::array<double, 4> holdings;  // prestige items, ticks, orbs, gears
};

// A refused exchange takes nothing, writes nothing, and its button stays
// pressable.
TEST_F(ExchangePanelTest, ARefusedExchangeChangesNothing) {
    // Each case lacks one resource and holds exactly the price of the others, such as 999 ticks
    // against 1000. A missing check on that resource, or a payment taken before all are checked,
    // would show up in the comparison of holdings.
    const std::array<RefusalCase, 5> cases{{
        {"EnhancementBuyButton", "prestige items", {0.0, 1000.0, 0.0, 0.0}},
        {"EnhancementBuyButton", "ticks", {1.0, 999.0, 0.0, 0.0}},
        {"GemBuyButton", "orbs", {0.0, 5000.0, 0.0, 5000.0}},
        {"GemBuyButton", "ticks", {0.0, 4999.0, 1.0, 5000.0}},
        {"GemBuyButton", "gears", {0.0, 5000.0, 1.0, 4999.0}},
    }};
    // One panel serves all the cases. That works because a refusal leaves both counts at 0, so
    // every case meets the first exchange's prices.
    StartWithPanel();
    const auto texts = Texts();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " short of " + c.shortOf);
        SetHoldings(c.holdings[0], c.holdings[1], c.holdings[2], c.holdings[3]);
        const auto holdings = Holdings();
        const double gems = game::GemController::CurrentGems();
        Click(std::string("UpgradePanel/") + c.button);
        EXPECT_EQ(Holdings(), holdings);
        EXPECT_EQ(game::GemController::CurrentGems(), gems);
        EXPECT_EQ(game::SaveGameController::ExchangeModel().EnhancementOrbsBought, 0.0);
        EXPECT_EQ(game::SaveGameController::ExchangeModel().GemsBought, 0.0);
        EXPECT_EQ(Texts(), texts);
        EXPECT_TRUE(Find<engine::Button>(std::string("UpgradePanel/") + c.button).IsInteractable());
    }
}

}  // namespace
}  // namespace ticks::test
