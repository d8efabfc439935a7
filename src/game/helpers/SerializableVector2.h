#pragma once

// SerializableVector2: a 2D vector in a shape designer data can store.

namespace game {

class SerializableVector2 {
public:
    float X = 0.0f;
    float Y = 0.0f;

    SerializableVector2() = default;
    SerializableVector2(float x, float y) : X(x), Y(y) {}
};

} // namespace game
