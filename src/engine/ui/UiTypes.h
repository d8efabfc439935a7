#pragma once
// Small shared value types of the widget layer.

#include <cstdint>

namespace engine {

// Alignment of text and of layout-group children: row-major, upper row first.
enum class TextAnchor : uint8_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower. Axis 0 is
// horizontal, axis 1 vertical (measured downwards from the top).
constexpr float AlignmentFraction(TextAnchor anchor, int axis) {
    const int v = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(v % 3) * 0.5f : static_cast<float>(v / 3) * 0.5f;
}

// Insets in whole units, as designers enter them.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
