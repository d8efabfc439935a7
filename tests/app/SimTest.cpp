// The simulator: the greedy player's choices on the small economy of the
// game tests, its dead-end check, and the whole program on the shipped data.

#include "app/sim/GreedyPlayer.h"
#include "app/sim/SimProgram.h"
#include "app/sim/SimRun.h"

#include "game/EconomyFixture.h"
#include "game/currency/GemController.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// What counts as new to buy, seen on the small economy: each kind once per
// run (the lasting ones once in the game), and the stretches between.
TEST_F(GreedyPlayerTest, NewToBuyMarksEachKindOnceAndMeasuresTheStretches) {
    StartEconomy();
    app::SimNewToBuy newToBuy;
    std::vector<app::SimNewMoment> moments;
    const auto observe = [&](int run, double seconds, double tickStock, double gears) {
        SetWallets(tickStock, gears);
        newToBuy.Observe(run, seconds, moments);
    };
    observe(1, 0.0, 0.0, 0.0);     // nothing affordable
    observe(1, 60.0, 10.0, 1.0);   // one A level
    observe(1, 90.0, 10.0, 1.0);   // the same again: nothing new
    ASSERT_TRUE(A->UpgradeAutoBuyer());
    observe(1, 100.0, 0.0, 0.0);   // bought: still nothing new
    A->autoBuyerModel().Level = BigDouble(5.0);
    observe(1, 400.0, 0.0, 5.0);   // A's first power upgrade: 5 levels and 5 gears
    // Prestige takes the run's purchases away but not the shard ones.
    game::SaveGameController::PrestigeModel().CurrentPrestigePoints = BigDouble(5.0);
    observe(2, 600.0, 0.0, 5.0);
    observe(2, 700.0, 0.0, 5.0);

    std::vector<std::string> seen;
    for (const app::SimNewMoment& moment : moments)
        seen.push_back(std::to_string(moment.run) + " " + std::to_string(static_cast<int>(moment.seconds)) + " " +
                       moment.text);
    const std::vector<std::string> expected = {
        "1 60 A: first level",  "1 400 A: power upgrade",  "2 600 A: first level",
        "2 600 A: power upgrade", "2 600 A: prestige level", "2 600 B: prestige level",
    };
    EXPECT_EQ(seen, expected);

    struct Case {
        int run;
        double start;
        double end;
        app::SimStretch longest;
    };
    const Case cases[] = {
        {1, 0.0, 500.0, {60.0, 400.0, "A: first level", "A: power upgrade"}},
        {1, 0.0, 800.0, {400.0, 800.0, "A: power upgrade", "prestige requirement"}},
        // Equal gaps: the first stands. Run 1's moments do not count in run 2.
        {2, 550.0, 650.0, {550.0, 600.0, "run start", "A: first level"}},
    };
    for (const Case& c : cases) {
        const app::SimStretch longest = app::LongestStretch(moments, c.run, c.start, c.end);
        EXPECT_EQ(longest.from, c.longest.from) << c.run << " to " << c.end;
        EXPECT_EQ(longest.to, c.longest.to) << c.run << " to " << c.end;
        EXPECT_EQ(longest.fromText, c.longest.fromText) << c.run << " to " << c.end;
        EXPECT_EQ(longest.toText, c.longest.toText) << c.run << " to " << c.end;
    }
}

// ---------------------------------------------------------------------------
// The program

// The pacing goal reads run 1 only, from its start to its requirement.
TEST(TicksSim, TheStretchGoalIsMissedWhenARun1StretchPassesTheLimit) {
    struct Case {
        const char* what;
        std::vector<double> run1Minutes;
        bool met;
        const char* detail;
    };
    const Case cases[] = {
        {"stretches of exactly the limit", {1.0, 9.0, 17.0, 25.0}, true, "longest 8.0 min, from 1.0 to 9.0 min"},
        {"one stretch past it", {1.0, 9.5, 17.0, 25.0}, false, "longest 8.5 min, from 1.0 to 9.5 min"},
        {"the last moment to the requirement", {2.0, 10.0, 18.0}, false, "longest 12.0 min, from 18.0 to 30.0 min"},
    };
    for (const Case& c : cases) {
        app::SimResult result;
        result.timeline.Mark(app::SimKeys::Requirement(1), 30.0 * 60.0, "requirement");
        result.timeline.Mark(app::SimKeys::Prestige(1), 30.0 * 60.0, "prestige");
        for (const double minutes : c.run1Minutes) result.newToBuy.push_back({1, minutes * 60.0, "something"});
        result.newToBuy.push_back({2, 55.0 * 60.0, "long after, in run 2"});
        result.seconds = 60.0 * 60.0;

        const std::vector<app::SimGoal> goals = app::EvaluateGoals(result, game::EconomyData{});
        const auto goal = std::find_if(goals.begin(), goals.end(), [](const app::SimGoal& g) {
            return g.text == "no stretch of run 1 longer than 8.0 min without something new to buy";
        });
        ASSERT_NE(goal, goals.end());
        EXPECT_EQ(goal->met, c.met) << c.what;
        EXPECT_NE(goal->detail.find(c.detail), std::string::npos) << c.what << ": " << goal->detail;
    }
}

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
                                  "prestige requirement reached (run 2)", "second prestige",
                                  "run 1: longest stretch without something new to buy: ",
                                  "run 2: longest stretch without something new to buy: "})
        EXPECT_NE(out.find(milestone), std::string::npos) << milestone;
    EXPECT_EQ(out.find("MISSED"), std::string::npos) << out;
}

} // namespace
