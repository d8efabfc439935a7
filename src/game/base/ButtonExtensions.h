#pragma once

// Conveniences over buttons.

#include <functional>

namespace engine {
class Button;
}

namespace game {

struct ButtonExtensions {
    static void SetClick(engine::Button& button, std::function<void()> action);
    static void ClearClick(engine::Button& button);
    // Interactable off / on.
    static void SetDisabled(engine::Button& button);
    static void SetEnabled(engine::Button& button);
    // Alpha of the button's image to 0 / 1, colour kept. A button without an
    // image is a scene mistake: std::logic_error.
    static void SetImageColorInvisible(engine::Button& button);
    static void SetImageColorVisible(engine::Button& button);
};

} // namespace game
