#pragma once

// Sliders fed from game numbers. A value above the largest float is first
// divided by it, as the screens' bars expect. Value and maximum are scaled
// each on its own, so a bar keeps its fill only while both lie on the same
// side of that bound.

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
