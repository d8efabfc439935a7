#pragma once
// Reads the combined layout sizes of an object: for each property the value
// of its highest-priority live layout element that has one (>= 0).
//
// Every group and fitter reads its children through here, so this is where
// one element's wild size (a label with a huge font, an infinite preferred
// size) is held back before it is summed with its siblings: NaN and negative
// values give no opinion, and values are capped at kMaxSize.

namespace engine {

class RectTransform;

class LayoutUtility {
public:
    // 2^24: up to here a float still tells neighbouring pixels apart, so rows
    // placed after the largest element keep distinct, finite positions.
    static constexpr float kMaxSize = 16777216.0f;

    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
};

}  // namespace engine
