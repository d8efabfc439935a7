/*
 * Forwards to a button's click event, interactable flag and image; the alpha change itself is left
 * to ColorExtensions.
 */
#include "game/base/ButtonExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/base/ColorExtensions.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

namespace {

// Returns a reference so the colour helpers need no null check, and names the game object in the
// exception so the faulty button can be found.
engine::Image& ImageOf(engine::Button& button) {
    if (engine::Image* image = button.image()) return *image;
    throw std::logic_error("button '" + button.gameObject().name() + "' has no image");
}

} // namespace

void ButtonExtensions::SetClick(engine::Button& button, std::function<void()> action) {
    // Adds to the event instead of assigning it; call ClearClick first when the action should
    // replace earlier ones.
    button.onClick.Add(std::move(action));
}

void ButtonExtensions::ClearClick(engine::Button& button) { button.onClick.Clear(); }
void ButtonExtensions::SetDisabled(engine::Button& button) { button.SetInteractable(false); }
void ButtonExtensions::SetEnabled(engine::Button& button) { button.SetInteractable(true); }

void ButtonExtensions::SetImageColorInvisible(engine::Button& button) { ColorExtensions::Invisible(ImageOf(button)); }
void ButtonExtensions::SetImageColorVisible(engine::Button& button) { ColorExtensions::Visible(ImageOf(button)); }

} // namespace game
