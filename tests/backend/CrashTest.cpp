// The real ticks-backend program killed (SIGKILL) in the middle of a run of
// cloud saves and started again on the same store: every save it answered
// with success is still there, and sessions carry over the restart. The same
// driver as the load bench, small.

#include "bench/backend/SaveLoadRun.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using backend_load::RunSaveLoad;
using backend_load::SaveLoadPlan;
using backend_load::SaveLoadResult;

// Some kilobytes, like a small record, and different for every write.
std::string SaveText(int client, int write)
{
    return "{\"client\":" + std::to_string(client) + ",\"write\":" + std::to_string(write) + ",\"pad\":\""
           + std::string(4000, static_cast<char>('a' + (client + write) % 26)) + "\"}";
}

class Crash : public ::testing::Test {
protected:
    ticks::test::TempFolder folder;

    SaveLoadPlan Plan(int kills) const
    {
        SaveLoadPlan plan;
        plan.program = TICKS_BACKEND_PROGRAM;
        plan.databaseFile = (folder.path() / "backend.db").string();
        plan.clients = 5;
        plan.savesPerClient = 30;
        plan.kills = kills;
        plan.killFrom = 0.3;
        plan.killTo = 0.5;
        return plan;
    }

    static void ExpectHeld(const SaveLoadResult& result, const SaveLoadPlan& plan)
    {
        for (const auto& fault : result.faults) {
            ADD_FAILURE() << fault;
        }
        EXPECT_EQ(result.acknowledged, plan.clients * plan.savesPerClient);
        EXPECT_EQ(result.kills, plan.kills);
        // A read-back at the end for every player at least.
        EXPECT_GE(result.checks, plan.clients);
    }
};

TEST_F(Crash, EverySaveReadsBackAfterAPlainRun)
{
    const SaveLoadPlan plan = Plan(0);
    const SaveLoadResult result = RunSaveLoad(plan, SaveText);
    ExpectHeld(result, plan);
    EXPECT_EQ(result.unanswered, 0);
    EXPECT_EQ(result.relogins, 0);
}

TEST_F(Crash, NoAcknowledgedSaveIsLostToAKillAndRestart)
{
    const SaveLoadPlan plan = Plan(1);
    const SaveLoadResult result = RunSaveLoad(plan, SaveText);
    ExpectHeld(result, plan);
    // The tickets are stored: the restarted program still knows them.
    EXPECT_EQ(result.relogins, 0);
    // Every player that noticed the kill read its save back on the way.
    EXPECT_GT(result.checks, plan.clients);
}

} // namespace
