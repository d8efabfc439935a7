// The simulator: the greedy player's choices on the small economy of the
// game tests, its dead-end check, and the whole program on the shipped data.

#include "app/sim/GreedyPlayer.h"
#include "app/sim/SimProgram.h"
#include "app/sim/SimRun.h"

#include "game/EconomyFixture.h"
#include "game/currency/GemController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using numbers::BigDouble;

class GreedyPlayerTest : public ticks::test::EconomyFixture {
protected:
    app::GreedyPlayer& Player() {
        if (player_ == nullptr) player_ = &engine::GameObject::Create("GreedyPlayer").AddComponent<app::GreedyPlayer>();
        return *player_;
    }

private:
    app::GreedyPlayer* player_ = nullptr;
};

TEST_F(GreedyPlayerTest, BuysFromTheTopOfTheChainDown) {
    StartEconomy();
    // One B level (100 ticks, 5 gears, 4 A levels) or five A levels: not both.
    SetWallets(100.0, 5.0);
    A->autoBuyerModel().Level = BigDouble(4.0);

    const app::GreedyPurchases bought = Player().PlayOnce();

    EXPECT_EQ(B->CurrentLevel(), BigDouble(1.0));
    EXPECT_EQ(A->CurrentLevel(), BigDouble::dZero);
    EXPECT_EQ(game::TicksController::CurrentTicks(), BigDouble::dZero);
    EXPECT_EQ(bought.levels, 1);
    EXPECT_EQ(bought.total(), 1);
}

// Gems: Bronze for what is owned below it, a new item, then the higher grades.
TEST_F(GreedyPlayerTest, SpendsGemsOnBronzeThenANewItemThenHigherGrades) {
    StartEconomy();
    SetWallets(0.0, 0.0);
    B->autoBuyerModel().Level = BigDouble(1.0); // items open
    ScriptRandom({0, 0});                        // the second draw: roll 0, first candidate

    app::GreedyPurchases bought = Player().PlayOnce();
    EXPECT_EQ(bought.items, 1);
    EXPECT_EQ(gearFlatItem->AmountOwned(), BigDouble(1.0)); // the promised first item
    EXPECT_EQ(gearFlatItem->ItemLevel(), game::ItemLevel::NONE);
    EXPECT_EQ(game::GemController::CurrentGems(), 90.0);

    bought = Player().PlayOnce();
    EXPECT_EQ(bought.grades, 2);
    EXPECT_EQ(bought.items, 1);
    EXPECT_EQ(gearFlatItem->AmountOwned(), BigDouble(2.0));
    EXPECT_EQ(gearFlatItem->ItemLevel(), game::ItemLevel::Silver);
    EXPECT_EQ(game::GemController::CurrentGems(), 50.0); // 10 Bronze, 10 the item, 20 Silver
}

TEST_F(GreedyPlayerTest, PrestigesAsSoonAsTheRunIsCappedAndBuysNothingElse) {
    StartEconomy();
    SetWallets(4e14, 1e6);
    A->autoBuyerModel().Level = BigDouble(1e6);

    const app::GreedyPurchases bought = Player().PlayOnce();

    EXPECT_EQ(bought.prestiges, 1);
    EXPECT_EQ(bought.total(), 1);
    EXPECT_EQ(game::SaveGameController::PrestigeModel().TimesPrestiged, BigDouble(1.0));
    StepSeconds(2.0, 0.25);
    EXPECT_EQ(ActiveScene(), game::SceneController::mainGameScene);
}

TEST_F(GreedyPlayerTest, FindsADeadEndOnlyWhenNothingCanBecomeAffordable) {
    A->tickCost = 500.0; // above what the trickle reaches
    StartEconomy();
    struct Case {
        const char* what;
        double ticks;
        double aLevels;
        bool withinReach;
    };
    const Case cases[] = {
        {"trickle tops out below every price", 50.0, 0.0, false},
        {"an A level is affordable", 600.0, 0.0, true},
        {"A produces ticks", 50.0, 1.0, true},
    };
    for (const Case& c : cases) {
        SetWallets(c.ticks, 0.0);
        A->autoBuyerModel().Level = BigDouble(c.aLevels);
        EXPECT_EQ(app::GreedyPlayer::AnythingWithinReach(), c.withinReach) << c.what;
    }
}

// The whole run on the small economy made unplayable: nothing is ever bought.
TEST_F(GreedyPlayerTest, TheRunStopsAtADeadEndAndMissesThatGoal) {
    A->tickCost = 500.0;
    app::SimOptions options;
    options.frameSeconds = 1.0;
    options.maxMinutes = 120.0;
    app::SimRun run(data, options);
    const app::SimResult result = run.Run();

    EXPECT_TRUE(result.deadEnd);
    EXPECT_FALSE(result.timedOut);
    EXPECT_GE(result.seconds, options.deadEndMinutes * 60.0);
    EXPECT_LT(result.seconds, (options.deadEndMinutes + 2.0) * 60.0);
    EXPECT_EQ(result.purchases.total(), 0);
    EXPECT_FALSE(result.timeline.Has(app::SimKeys::FirstLevel("A")));
    EXPECT_TRUE(result.timeline.Has(app::SimKeys::Unlock(1, "A")));

    const std::vector<app::SimGoal> goals = app::EvaluateGoals(result, *data);
    ASSERT_EQ(goals.size(), 6u);
    EXPECT_FALSE(goals[0].met) << "B never unlocks";
    EXPECT_FALSE(goals.back().met);
    EXPECT_NE(goals.back().detail.find("nothing can become affordable"), std::string::npos);
}

// ---------------------------------------------------------------------------
// The program

int RunSim(const std::vector<std::string>& args, std::string& out, std::string& err) {
    std::ostringstream o;
    std::ostringstream e;
    const int code = app::RunTicksSim(args, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(TicksSim, RefusesBadOptionsAndBadContentBeforeRunning) {
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{"--frame", "0"}, app::kSimUsage},
        {{"--frame", "fast"}, app::kSimUsage},
        {{"--max-minutes", "-5"}, app::kSimUsage},
        {{"--seed", "-1"}, app::kSimUsage},
        {{"--share", "30"}, app::kSimUsage},
        {{"--frame"}, app::kSimUsage},
        {{"--turbo"}, app::kSimUsage},
        {{"--content-dir", "/nonexistent/ticks-content"}, app::kSimBadContent},
    };
    for (const Case& c : cases) {
        std::string out;
        std::string err;
        EXPECT_EQ(RunSim(c.args, out, err), c.code) << c.args.front();
        EXPECT_TRUE(out.empty()) << c.args.front();
        EXPECT_FALSE(err.empty()) << c.args.front();
    }
}

// The shipped data meets every goal. Frames of 1 s keep it short enough
// for the sanitizer build too.
TEST(TicksSim, TheShippedDataMeetsTheGoals) {
    std::string out;
    std::string err;
    const int code = RunSim({"--content-dir", TICKS_CONTENT_DIR, "--frame", "1"}, out, err);
    EXPECT_EQ(code, app::kSimGoalsMet) << out << err;
    for (const char* milestone : {"first item", "prestige requirement reached (run 1)", "first prestige",
                                  "prestige requirement reached (run 2)", "second prestige"})
        EXPECT_NE(out.find(milestone), std::string::npos) << milestone;
    EXPECT_EQ(out.find("MISSED"), std::string::npos) << out;
}

} // namespace
