/*
 * Steps a transform's position and rotation toward a target, one frame's worth per call. The
 * public overloads reduce their arguments to a target and a largest step, speed times frame time,
 * and pass these to MoveToward or RotateToward, which compute the new value and write it to the
 * transform. Nothing is remembered between calls, so motion comes from calling again each frame.
 * The distance tests share one squared length over x, y and z, which saves the square root but
 * means their limits are squared as well.
 */
#include "game/helpers/MoveExtensions.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "numbers/clock/TimeController.h"

#include <cmath>

namespace game {

namespace {

// Moving reads the game clock; turning reads the engine's clock. Both give
// the same scaled frame time while the engine drives the game clock.
float MoveFrameTime() { return numbers::TimeController::DeltaTime(); }
float TurnFrameTime() { return static_cast<float>(engine::Time::Instance().deltaTime()); }

void MoveToward(engine::Transform& transform, engine::Vector2 target, float maxStep) {
    const engine::Vector2 current = transform.position().xy();
    const engine::Vector2 offset = target - current;
    const float squared = offset.x * offset.x + offset.y * offset.y;
    engine::Vector2 next = target;
    // A zero offset is caught here because the division below would otherwise be 0/0. With maxStep
    // 2 and offset (3, 4), squared is 25, above 4, so the step is (1.2, 1.6). A negative maxStep
    // never lands and moves away from the target.
    if (!(squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep))) {
        const float distance = std::sqrt(squared);
        next = current + offset / distance * maxStep;
    }
    transform.SetPosition(engine::Vector3(next.x, next.y, 0.0f));
}

// Degrees in [0, 360), as rotations read back as Euler angles.
float Positive(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; returning 0 keeps the
    // range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Signed shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to) {
    // From 10 to 350 gives 340, which becomes -20: the short way round.
    float delta = Positive(to - from);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

bool RotateToward(engine::Transform& transform, const engine::Transform& target, float maxDegrees) {
    const engine::Vector3 from = transform.position();
    const engine::Vector3 to = target.position();
    // atan2 measures from the x axis while the up side stands at 90 degrees, hence the
    // subtraction; a target straight to the right gives -90.
    const float aim = std::atan2(to.y - from.y, to.x - from.x) * engine::math::Rad2Deg - 90.0f;
    const float current = transform.rotation();
    const float delta = DeltaAngle(current, aim);
    const float angle = std::fabs(delta);
    float next = aim;
    // A delta of 90 with maxDegrees 30 goes a third of the way, 30 degrees. The zero test comes
    // first to keep the ratio from dividing by zero.
    if (angle != 0.0f && maxDegrees / angle < 1.0f) next = current + delta * (maxDegrees / angle);
    transform.SetRotation(next);
    // The rotation is read back and both angles wrapped first, so -90 and 270 compare as equal;
    // the limit 0.01 is squared, a tenth of a degree.
    const float difference = Positive(transform.rotation()) - Positive(aim);
    return difference * difference < 0.01f;
}

} // namespace

void MoveExtensions::MoveTowardTarget(engine::Transform& transform, const engine::Transform& target,
                                      float movementSpeed) {
    MoveToward(transform, target.position().xy(), movementSpeed * MoveFrameTime());
}

void MoveExtensions::MoveTowardTarget(engine::Transform& transform, const engine::Transform& target,
                                      double movementSpeed) {
    MoveToward(transform, target.position().xy(), static_cast<float>(movementSpeed * MoveFrameTime()));
}

void MoveExtensions::MoveTowardTarget(engine::Transform& transform, engine::Vector2 target, float movementSpeed) {
    MoveToward(transform, target, movementSpeed * MoveFrameTime());
}

bool MoveExtensions::RotateTowardTarget(engine::Transform& transform, const engine::Transform& target,
                                        float rotationSpeed) {
    return RotateToward(transform, target, rotationSpeed * TurnFrameTime());
}

bool MoveExtensions::RotateTowardTarget(engine::Transform& transform, const engine::Transform& target) {
    // No shortest turn exceeds 180 degrees, so a limit of 360 always lets RotateToward set the aim
    // itself.
    return RotateToward(transform, target, 360.0f);
}

float MoveExtensions::GetDistance(engine::Vector3 position, engine::Vector3 target) {
    const engine::Vector3 d = target - position;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float MoveExtensions::GetDistance(const engine::Transform& transform, const engine::Transform& target) {
    return GetDistance(transform.position(), target.position());
}

bool MoveExtensions::IsAtTarget(engine::Vector3 position, engine::Vector3 target) {
    // The limit is squared: closer than 0.1 units counts as arrived.
    return GetDistance(position, target) < 0.01f;
}

bool MoveExtensions::IsAtTarget(const engine::Transform& transform, const engine::Transform& target) {
    return IsAtTarget(transform.position(), target.position());
}

bool MoveExtensions::IsCloseEnoughToTarget(engine::Vector3 position, engine::Vector3 target, float distance) {
    return GetDistance(position, target) < distance;
}

} // namespace game
