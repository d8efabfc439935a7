/*
 * Holds fixed colours and alpha helpers. The overloads taking a colour return a changed copy at no
 * cost to the original, while those taking an image modify it in place.
 */
#pragma once

// Colour alphas and the game's selection colours.

#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game {

struct ColorExtensions {
    static constexpr engine::Color DarkGray{0.3f, 0.3f, 0.3f, 1.0f};
    static constexpr engine::Color Selected{0.3f, 0.5f, 0.3f, 1.0f};
    static constexpr engine::Color Unselected{0.5f, 0.3f, 0.3f, 1.0f};

    // Stores the alpha as given, without clamping it to 0..1.
    static constexpr engine::Color Opaque(engine::Color color, float opaque) {
        return {color.r, color.g, color.b, opaque};
    }
    static constexpr engine::Color Invisibile(engine::Color color) { return Opaque(color, 0.0f); }
    static constexpr engine::Color Visible(engine::Color color) { return Opaque(color, 1.0f); }
    static void Invisible(engine::Image& image);
    static void Visible(engine::Image& image);
};

} // namespace game
