#pragma once

// Sliders fed from game numbers. A value above the largest float is first
// divided by it, as the screens' bars expect; value and maximum get the same
// treatment, so a bar of two huge numbers keeps its fill.

namespace engine {
class Slider;
}

namespace game {

struct UIExtensions {
    static constexpr double kLargestFloat = 3.4028234663852886e38;

    static void SetValue(engine::Slider& slider, double value);
    static void SetMaxValue(engine::Slider& slider, double value);
};

} // namespace game
