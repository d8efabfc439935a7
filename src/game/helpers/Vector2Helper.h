#pragma once

// Vector2Helper: between the stored vector and the engine's.

#include "engine/core/Math.h"
#include "game/helpers/SerializableVector2.h"

namespace game {

struct Vector2Helper {
    static engine::Vector2 GetVector2(const SerializableVector2& vector) { return {vector.X, vector.Y}; }
    static void SetVector2(SerializableVector2& target, engine::Vector2 vector) {
        target.X = vector.x;
        target.Y = vector.y;
    }
};

} // namespace game
