// The analytics client's set-up that the loading scene awaits: each answer
// of the dependency check, and what it leaves behind.

#include "FrameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ticks::test {
namespace {

using game::FirebaseController;
using platform::DependencyStatus;

class AnalyticsSetup : public FrameFixture {};

TEST_F(AnalyticsSetup, EachStatusOfTheCheckIsLoggedByNameAndOnlyAvailableGivesTheApp) {
    // The test keeps its own reference to the client, so it can change the answer between rounds
    // while the controller goes on using the same object.
    auto client = std::make_shared<platform::AnalyticsClient>();
    FirebaseController::SetClient(client);
    engine::GameObject::Create("FirebaseController").AddComponent<FirebaseController>();
    ASSERT_NE(FirebaseController::Instance(), nullptr);
    // Paired with kDependencyStatuses by position, so a status added or moved there needs the same
    // change here.
    const char* names[] = {"Available",          "UnavailableDisabled",   "UnavailableInvalid",
                           "UnavailableMissing", "UnavailablePermission", "UnavailableUpdateRequired",
                           "UnavailableUpdating", "UnavailableOther"};
    int index = 0;
    for (const DependencyStatus status : platform::kDependencyStatuses) {
        const std::string name = names[index++];
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::DependencyStatusName(status), name);
        // Each check starts from an app the previous one left, or none.
        client->SetDependencyStatus(DependencyStatus::Available);
        // A check answered Available runs before each status under test, so a failing round does
        // not merely continue the failure of the round before it.
        engine::Task<DependencyStatus> first = client->CheckAndFixDependencies();
        StepFrames(1);

        client->SetDependencyStatus(status);
        // Cleared after that first check, so the record counts below cover only the set-up itself.
        engine::Log::ClearRecords();
        engine::Task<void> setup = FirebaseController::Instance()->SetupFireBase();
        EXPECT_FALSE(setup.IsCompleted()) << "the client answers in a later frame";
        StepFrames(1);
        ASSERT_TRUE(setup.IsCompleted());
        setup.Result();
        // Success must leave an app and a silent log; the remaining expectations are for failures
        // only.
        if (status == DependencyStatus::Available) {
            EXPECT_NE(FirebaseController::defaultInstance(), nullptr);
            EXPECT_EQ(engine::Log::Records().size(), 0u);
            continue;
        }
        EXPECT_EQ(FirebaseController::defaultInstance(), nullptr);
        // A failure logs exactly one error ending in the status name, such as
        // "UnavailableMissing", and leaves no app behind.
        ASSERT_EQ(engine::Log::Records().size(), 1u);
        EXPECT_EQ(engine::Log::Records().front().type, engine::LogType::Error);
        EXPECT_EQ(engine::Log::Records().front().message, "Could not resolve all Firebase dependencies: " + name);
    }
}

} // namespace
} // namespace ticks::test
