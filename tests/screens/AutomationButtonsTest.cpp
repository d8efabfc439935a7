// The picked autobuyer's three automation buttons: their texts, the saved
// switches they show and write, buying up to the maximum, and the fill.

#include "ScreensFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "screens/upgrades/AutomationButtonPrefab.h"
#include "screens/upgrades/UpgradePanel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace ticks::test {
namespace {

using game::AutoBuyerModel;
using game::BaseAutoBuyerSO;
using numbers::BigDouble;

// Where each member keeps its level, switch and timer.
struct Member {
    const char* name;
    BigDouble AutoBuyerModel::*level;
    bool AutoBuyerModel::*enabled;
    BigDouble BaseAutoBuyerSO::*timer;
    double maxLevel;
};

constexpr std::array<Member, 3> kMembers{{
    {"AutobuyLevelButton", &AutoBuyerModel::AutomateAutobuyLevelBuyLevel,
     &AutoBuyerModel::AutomateAutobuyLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyLevelTimeLeft, 200.0},
    {"AutobuyPowerLevelButton", &AutoBuyerModel::AutomateAutobuyPowerLevelBuyLevel,
     &AutoBuyerModel::AutomateAutobuyPowerLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyPowerLevelTimeLeft, 60.0},
    {"AutobuyGearLevelButton", &AutoBuyerModel::AutomateAutobuyGearLevelBuyLevel,
     &AutoBuyerModel::AutomateAutobuyGearLevelBuyEnabled, &BaseAutoBuyerSO::automateAutobuyGearLevelTimeLeft, 60.0},
}};

class AutomationButtonsTest : public PanelFixture<game::UpgradePanel> {
public:
    static std::string Path(const Member& m, const char* child) {
        return std::string("UpgradePanel/") + m.name + "/" + child;
    }
    static engine::Toggle& ToggleOf(const Member& m) { return Find<engine::Toggle>(Path(m, "IsEnabled")); }
    static engine::Button& BuyOf(const Member& m) { return Find<engine::Button>(Path(m, "BuyButton")); }
    static void Pick(BaseAutoBuyerSO* autoBuyer) { game::EventsController::FireAutoUpgradeSelectorLineItemClicked(autoBuyer); }
    static void SetOrbs(double orbs) { game::SaveGameController::ResourcesModel().EnhancementOrb = BigDouble(orbs); }
};

TEST_F(AutomationButtonsTest, EachButtonShowsItsTextsRateAndPrice) {
    StartWithPanel();
    StepFrames(1);
    const std::array<std::array<const char*, 3>, 3> expected{{
        {"Autobuyer Auto", "Automatically attempt to buy levels",
         "<color=orange>0</color> -> <color=orange>5</color> /min"},
        {"Power Auto", "Automatically attempts to buy power levels",
         "<color=orange>0</color> -> <color=orange>2</color> /min"},
        {"<sprite=5> Auto", "Automatically attempt to buy <sprite=5> levels",
         "<color=orange>0</color> -> <color=orange>2</color> /min"},
    }};
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        SCOPED_TRACE(kMembers[i].name);
        EXPECT_EQ(TextOf(Path(kMembers[i], "Title")), expected[i][0]);
        EXPECT_EQ(TextOf(Path(kMembers[i], "Description")), expected[i][1]);
        EXPECT_EQ(TextOf(Path(kMembers[i], "RateIncrease")), expected[i][2]);
        EXPECT_EQ(TextOf(Path(kMembers[i], "BuyButton/Text")), "- 1 <sprite=4>");
        EXPECT_FALSE(BuyOf(kMembers[i]).interactable());  // no orbs
    }
}

// Setting up shows the saved switch without writing it (a write would also
// restart the automation's timer); the player's flip writes the picked
// autobuyer's switch alone.
TEST_F(AutomationButtonsTest, TogglesShowTheSavedSwitchesAndWriteOnlyThePickedAutobuyer) {
    StartWithPanel();
    StepFrames(1);
    int changes = 0;
    for (const Member& m : kMembers) {
        EXPECT_TRUE(ToggleOf(m).isOn()) << m.name;  // a new record's switches are on
        ToggleOf(m).onValueChanged.Add([&](bool) { ++changes; });
    }
    AutoBuyerModel& a = A->autoBuyerModel();
    a.AutomateAutobuyLevelBuyEnabled = false;
    a.AutomateAutobuyGearLevelBuyEnabled = false;
    for (const Member& m : kMembers) A->*m.timer = BigDouble(0.3);
    Pick(B);
    Pick(A);
    EXPECT_EQ(changes, 0);
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(ToggleOf(m).isOn(), a.*m.enabled);
        EXPECT_EQ(A->*m.timer, BigDouble(0.3));
    }

    ToggleOf(kMembers[1]).SetIsOn(false);
    EXPECT_FALSE(a.AutomateAutobuyPowerLevelBuyEnabled);

    Pick(B);
    for (const Member& m : kMembers) EXPECT_TRUE(ToggleOf(m).isOn());
    ToggleOf(kMembers[2]).SetIsOn(false);
    EXPECT_FALSE(B->autoBuyerModel().AutomateAutobuyGearLevelBuyEnabled);
    EXPECT_TRUE(B->autoBuyerModel().AutomateAutobuyLevelBuyEnabled);
    EXPECT_FALSE(a.AutomateAutobuyGearLevelBuyEnabled);  // as A had it

    Pick(A);
    EXPECT_EQ(changes, 2);
    for (const Member& m : kMembers) EXPECT_EQ(ToggleOf(m).isOn(), a.*m.enabled) << m.name;
}

// The last level turns the button into "Max" with the effect as a bare
// number; orbs that come later leave it closed.
TEST_F(AutomationButtonsTest, BuyingUpToTheMaximumShowsMax) {
    const std::array<const char*, 3> effectAtMax{"1000", "120", "120"};
    StartWithPanel();
    for (std::size_t i = 0; i < kMembers.size(); ++i) {
        const Member& m = kMembers[i];
        SCOPED_TRACE(m.name);
        A->autoBuyerModel().*m.level = BigDouble(m.maxLevel - 1.0);
        SetOrbs(m.maxLevel);
        Pick(A);
        EXPECT_EQ(TextOf(Path(m, "BuyButton/Text")), "- " + std::to_string(static_cast<int>(m.maxLevel)) + " <sprite=4>");
        Click(BuyOf(m));
        EXPECT_EQ(A->autoBuyerModel().*m.level, BigDouble(m.maxLevel));
        EXPECT_EQ(TextOf(Path(m, "BuyButton/Text")), "Max");
        EXPECT_EQ(TextOf(Path(m, "RateIncrease")), effectAtMax[i]);
        EXPECT_FALSE(BuyOf(m).interactable());
        game::EnhancementOrbsController::AddOrb(BigDouble(1000.0));
        EXPECT_FALSE(BuyOf(m).interactable());
        Pick(A);
        EXPECT_EQ(TextOf(Path(m, "BuyButton/Text")), "Max");
        EXPECT_FALSE(BuyOf(m).interactable());
    }
}

TEST_F(AutomationButtonsTest, ABuyBelowTheMaximumShowsTheNextLevel) {
    StartWithPanel();
    SetOrbs(1.0);
    game::EnhancementOrbEventController::FireUpdateOrbs();
    Click(BuyOf(kMembers[0]));
    EXPECT_EQ(A->AutomateAutobuyLevel(), BigDouble(1.0));
    EXPECT_EQ(TextOf(Path(kMembers[0], "RateIncrease")), "<color=orange>5</color> -> <color=orange>10</color> /min");
    EXPECT_EQ(TextOf(Path(kMembers[0], "BuyButton/Text")), "- 2 <sprite=4>");
    EXPECT_FALSE(BuyOf(kMembers[0]).interactable());
}

struct FillCase {
    std::size_t member;
    double level;
    double timer;
    float fill;
};

// Empty without a level; full when purchases come faster than every 0.2 s;
// else the share of the wait that has passed.
TEST_F(AutomationButtonsTest, TheFillFollowsTheAutomationsTimer) {
    const std::array<FillCase, 6> cases{{
        {0, 0.0, 0.3, 0.0f},     // no level
        {0, 1.0, 6.0, 0.5f},     // 12 s between purchases
        {0, 200.0, 0.01, 1.0f},  // 0.06 s
        {1, 1.0, 7.5, 0.75f},    // 30 s
        {1, 60.0, 0.25, 0.5f},   // 0.5 s: still the timer's share
        {2, 1.0, 30.0, 0.0f},    // just restarted
    }};
    StartWithPanel();
    for (const FillCase& c : cases) {
        const Member& m = kMembers[c.member];
        SCOPED_TRACE(std::string(m.name) + " at level " + std::to_string(c.level));
        AutoBuyerModel& model = A->autoBuyerModel();
        model.*m.enabled = false;  // the timer stands still
        model.*m.level = BigDouble(c.level);
        A->*m.timer = BigDouble(c.timer);
        StepFrames(1);
        EXPECT_FLOAT_EQ(Find<engine::Image>(Path(m, "AmountDone/Fill")).fillAmount(), c.fill);
    }
}

}  // namespace
}  // namespace ticks::test
