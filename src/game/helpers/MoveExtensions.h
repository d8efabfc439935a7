#pragma once

// MoveExtensions: moving and turning scene objects in the flat world, by the
// scaled frame time. Distances are squared throughout.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

struct MoveExtensions {
    // Moves x and y toward the target by at most movementSpeed x frame time,
    // landing on it when that close; z becomes 0.
    static void MoveTowardTarget(engine::Transform& transform, const engine::Transform& target, float movementSpeed);
    static void MoveTowardTarget(engine::Transform& transform, const engine::Transform& target, double movementSpeed);
    static void MoveTowardTarget(engine::Transform& transform, engine::Vector2 target, float movementSpeed);

    // Turns toward facing the target (the object's up side points at it) by
    // at most rotationSpeed x frame time degrees; true once it faces it.
    static bool RotateTowardTarget(engine::Transform& transform, const engine::Transform& target, float rotationSpeed);
    // Turns all the way at once.
    static bool RotateTowardTarget(engine::Transform& transform, const engine::Transform& target);

    static float GetDistance(engine::Vector3 position, engine::Vector3 target);
    static float GetDistance(const engine::Transform& transform, const engine::Transform& target);
    static bool IsAtTarget(engine::Vector3 position, engine::Vector3 target);
    static bool IsAtTarget(const engine::Transform& transform, const engine::Transform& target);
    static bool IsCloseEnoughToTarget(engine::Vector3 position, engine::Vector3 target, float distance);
};

} // namespace game
