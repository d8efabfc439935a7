/*
 * Checks the helpers that move and turn one transform toward another, and the distance tests that
 * go with them. Steps scale with the engine's frame time, which the fixture sets by stepping one
 * frame, and each call starts from where the last one left the mover.
 */
#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/helpers/MoveExtensions.h"

#include <gtest/gtest.h>

namespace {

using game::MoveExtensions;

class HelpersMove : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mover = &engine::GameObject::Create("mover").transform();
        target = &engine::GameObject::Create("target").transform();
        // Scaled frame time 0.2 s from real frames of 0.1 s.
        engine::Time::Instance().SetTimeScale(2.0);
        StepFrames(1, 0.1);
    }
    engine::Transform* mover = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(HelpersMove, MovesByTheScaledFrameTimeAndLandsOnTheTarget) {
    mover->SetPosition({0.0f, 0.0f, 3.0f});
    target->SetPosition({5.0f, 0.0f, 7.0f});
    // A speed of 10 over 0.2 s is 2 units a call. The third step is cut from 2 to 1 to land on 5,
    // and the fourth stays there.
    const float xs[] = {2.0f, 4.0f, 5.0f, 5.0f};
    for (const float x : xs) {
        MoveExtensions::MoveTowardTarget(*mover, *target, 10.0f);
        // The mover started at z 3 and the target is at z 7, yet z becomes 0: movement takes place
        // in the plane.
        EXPECT_EQ(mover->position(), engine::Vector3(x, 0.0f, 0.0f));
        StepFrames(1, 0.1);
    }
    EXPECT_TRUE(MoveExtensions::IsAtTarget(mover->position(), {5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(MoveExtensions::IsAtTarget(*mover, *target)) << "z differs: 7 squared";

    mover->SetPosition({0.0f, 0.0f, 0.0f});
    MoveExtensions::MoveTowardTarget(*mover, *target, 10.0);
    EXPECT_EQ(mover->position(), engine::Vector3(2.0f, 0.0f, 0.0f));
    MoveExtensions::MoveTowardTarget(*mover, engine::Vector2(2.0f, 3.0f), 10.0f);
    EXPECT_EQ(mover->position(), engine::Vector3(2.0f, 2.0f, 0.0f));
}

TEST_F(HelpersMove, TurnsTowardTheTargetAlongTheShortWay) {
    // Target to the left: the aim is atan2 = 180 degrees, less 90.
    target->SetPosition({-10.0f, 0.0f, 0.0f});
    // 225 degrees per second over 0.2 s is 45 degrees, so the aim of 90 takes two calls. The
    // result turns true on the call that arrives.
    EXPECT_FALSE(MoveExtensions::RotateTowardTarget(*mover, *target, 225.0f));
    EXPECT_FLOAT_EQ(mover->rotation(), 45.0f);
    EXPECT_TRUE(MoveExtensions::RotateTowardTarget(*mover, *target, 225.0f));
    EXPECT_FLOAT_EQ(mover->rotation(), 90.0f);

    // Target to the right: -90 is reached turning clockwise.
    target->SetPosition({10.0f, 0.0f, 0.0f});
    mover->SetRotation(0.0f);
    EXPECT_FALSE(MoveExtensions::RotateTowardTarget(*mover, *target, 225.0f));
    EXPECT_FLOAT_EQ(mover->rotation(), -45.0f);
    // Without a speed argument the default must still cover the last 45 degrees within this one
    // frame.
    EXPECT_TRUE(MoveExtensions::RotateTowardTarget(*mover, *target));
}

TEST_F(HelpersMove, DistancesAreSquared) {
    EXPECT_EQ(MoveExtensions::GetDistance(engine::Vector3(0, 0, 0), engine::Vector3(3, 4, 0)), 25.0f);
    mover->SetPosition({1.0f, 1.0f, 0.0f});
    target->SetPosition({1.0f, 1.05f, 0.0f});
    // The two are 0.05 apart, which is 0.0025 squared and near enough to count as arrived.
    EXPECT_TRUE(MoveExtensions::IsAtTarget(*mover, *target));
    EXPECT_NEAR(MoveExtensions::GetDistance(*mover, *target), 0.0025f, 1e-6f);
    // The limit is compared with the squared distance, and strictly: 25 is below 25.5 but not
    // below 25.
    EXPECT_TRUE(MoveExtensions::IsCloseEnoughToTarget({0, 0, 0}, {3, 4, 0}, 25.5f));
    EXPECT_FALSE(MoveExtensions::IsCloseEnoughToTarget({0, 0, 0}, {3, 4, 0}, 25.0f));
}

} // namespace
