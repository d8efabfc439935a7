// The statistics panel on the economy fixture: every line when it is shown,
// which lines follow the game while it stays shown (the stocks every frame,
// the gear rates on each finished gear update) and which wait for the next
// showing, and the panel a prestige's reload builds again.

#include "ScreensFixture.h"

#include "game/prestige/PrestigeItemController.h"
#include "numbers/clock/TimeController.h"
#include "screens/prestige/StatsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ticks::test {
namespace {

using game::SaveGameController;
using numbers::BigDouble;

class StatsPanelTest : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInPanelArea([this](engine::GameObject& area) { panel = &game::StatsPanel::Build(area); });
    }

    // Stocks of every kind, one gear upgrade on A, the production frozen so
    // that only the test changes them.
    void StartWithStocks() {
        game::SaveFileModel record = NewRecord();
        record.Resources.Ticks = BigDouble(123456.0);
        record.Resources.Gears = BigDouble(42.5);
        record.Resources.EnhancementOrb = BigDouble(7.0);
        record.PrestigeModel.CurrentPrestigePoints = BigDouble(12.25);
        record.PrestigeModel.CurrentPrestigeItems = BigDouble(3.0);
        record.AutoBuyers[A->GuidId()].GearLevel = BigDouble::dOne;
        SaveGameController::SetSaveFile(std::move(record));
        StartEconomy();
        numbers::TimeController::FreezeSpeed();
        SaveGameController::ResourcesModel().Gears = BigDouble(42.5);  // before the freeze, the first frame made some
        // The panel was shown before the gears were counted: show it again.
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
        StepFrames(1);
    }

    game::StatsPanel* panel = nullptr;
};

TEST_F(StatsPanelTest, ShowsEveryLineUnderItsSymbol) {
    StartWithStocks();
    const struct {
        const char* path;
        const char* text;
    } lines[] = {
        {"Time/TimeSymbol", "<sprite=10>"},
        {"TimeShards/TimeShardSymbol", "<sprite=11>"},
        {"Gears/GearSymbol", "<sprite=5>"},
        {"EnhancementOrbs/EnhancementSymbol", "<sprite=4>"},
        {"PrestigeItems/PrestigeItemSymbol", "<sprite=7>"},
        {"Time/CurrentTime", "You have <color=orange>1.23e5</color> <sprite=10>"},
        {"Time/MaxTime", "Max <sprite=10> <color=orange>0007/11/28 23:59:59:999</color>"},
        {"Time/NextPrestigeTime",
         "+ <color=orange>1.5</color> <sprite=7> will increase max <sprite=10> by "
         "<color=orange>0086/09/13 01:04:07:127</color>"},
        {"TimeShards/CurrentTimeShards", "You have <color=orange>12.25</color> <sprite=11>"},
        {"TimeShards/TimeShardPerGearUpgrade",
         "You earn <color=orange>6</color> <sprite=11> for every <sprite=5> upgrade bought."},
        {"TimeShards/TimeShardIncrease", "<sprite=11> earned increases by <color=orange>1.5</color> per <sprite=7> owned"},
        {"TimeShards/TimeShardGearBonus",
         "You get a <color=orange>.01%</color> bonus to <sprite=5> for each <sprite=11> held."},
        {"TimeShards/TimeShardCurrentGearBonus", "You have a <color=orange>.12%</color> bonus to <sprite=5> currently."},
        {"Gears/CurrentGears", "You have <color=orange>42.5</color> <sprite=5>"},
        {"Gears/GearsPerSecond", "You generate <color=orange>4.5</color> <sprite=5> per second"},
        {"Gears/GearsFromTimeShards", "+ <color=orange>.01</color> <sprite=5> per second from <sprite=11>"},
        {"EnhancementOrbs/CurrentEnhancement", "You have <color=orange>7</color> <sprite=4>"},
        {"PrestigeItems/CurrentPrestigeItem", "You have <color=orange>3</color> <sprite=7>"},
        {"PrestigeItems/PrestigeItemPerPrestige", "You gain <color=orange>1.5</color> <sprite=7> every prestige"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.path);
        EXPECT_EQ(TextOf(std::string("StatsPanel/") + line.path), line.text);
    }
}

// Stocks follow every frame (on real time: the game is frozen here), gear
// rates every finished gear update; orbs and prestige items gained while
// shown wait for the next showing. Hidden, the panel holds no value.
TEST_F(StatsPanelTest, FollowsTheStocksWhileShownAndTheRestWhenShownAgain) {
    StartWithStocks();
    const std::string orbLine = panel->currentEnhancement->text();
    const std::string itemLine = panel->currentPrestigeItem->text();
    SetWallets(5.0, 1.0);
    game::PrestigeController::AddTimeShards(BigDouble::dOne);
    game::EnhancementOrbsController::AddOrb(BigDouble::dTen);
    game::PrestigeItemController::AddPrestigeItem(BigDouble::dOne);
    StepFrames(1);
    EXPECT_EQ(panel->currentTime->text(), "You have <color=orange>5</color> <sprite=10>");
    EXPECT_EQ(panel->currentTimeShards->text(), "You have <color=orange>13.25</color> <sprite=11>");
    EXPECT_EQ(panel->currentGears->text(), "You have <color=orange>1</color> <sprite=5>");
    EXPECT_EQ(panel->currentEnhancement->text(), orbLine);
    EXPECT_EQ(panel->currentPrestigeItem->text(), itemLine);

    // The gear upgrade taken away: less production, once the gear update says so.
    SaveGameController::AutoBuyers()[A->GuidId()].GearLevel = BigDouble::dZero;
    StepFrames(1);
    EXPECT_EQ(panel->gearsPerSecond->text(), "You generate <color=orange>4.5</color> <sprite=5> per second");
    game::GearsController::Instance()->UpdateGearsGeneratedBonus();
    EXPECT_EQ(panel->gearsPerSecond->text(), "You generate <color=orange>3.5</color> <sprite=5> per second");

    panel->gameObject().SetActive(false);
    for (const engine::Label* label :
         {panel->currentTime, panel->maxTime, panel->nextPrestigeTime, panel->currentTimeShards,
          panel->timeShardPerGearUpgrade, panel->timeShardIncrease, panel->timeShardGearBonus,
          panel->timeShardCurrentGearBonus, panel->currentGears, panel->gearsPerSecond, panel->gearsFromTimeShards,
          panel->currentEnhancement, panel->currentPrestigeItem, panel->prestigeItemPerPrestige}) {
        EXPECT_EQ(label->text(), "") << label->gameObject().name();
    }
    EXPECT_EQ(panel->timeSymbol->text(), "<sprite=10>");
    const std::size_t listening = game::EventsController::UpdateGearsFinished.Count();
    game::GearsController::Instance()->UpdateGearsGeneratedBonus();
    EXPECT_EQ(panel->gearsPerSecond->text(), "");

    panel->gameObject().SetActive(true);
    EXPECT_EQ(game::EventsController::UpdateGearsFinished.Count(), listening + 1);
    EXPECT_EQ(panel->currentEnhancement->text(), "You have <color=orange>17</color> <sprite=4>");
    EXPECT_EQ(panel->currentPrestigeItem->text(), "You have <color=orange>4</color> <sprite=7>");
    EXPECT_EQ(panel->currentTime->text(), "You have <color=orange>5</color> <sprite=10>");
}

// The reload after a prestige builds the panel again on the new run.
TEST_F(StatsPanelTest, ThePanelAfterAPrestigeShowsTheNewRun) {
    StartEconomy();
    SaveGameController::ResourcesModel().Ticks =
        game::PrestigeController::TicksRequiredForPrestige().Add(BigDouble::dOne);
    StepFrames(1);
    game::PrestigeController::Instance()->PrestigeNow();
    StepFrames(1);
    StepSeconds(1.5);
    ASSERT_EQ(ActiveScene(), "MainGameScene");
    EXPECT_EQ(panel->currentTime->text(), "You have <color=orange>5</color> <sprite=10>");
    EXPECT_EQ(panel->currentPrestigeItem->text(), "You have <color=orange>1.5</color> <sprite=7>");
    EXPECT_EQ(panel->maxTime->text(), "Max <sprite=10> <color=orange>0001/04/25 02:28:19:836</color>");
}

}  // namespace
}  // namespace ticks::test
