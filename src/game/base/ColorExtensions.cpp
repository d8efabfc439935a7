/*
 * Reads the image's colour, swaps the alpha through the constexpr helpers and writes it back.
 */
#include "game/base/ColorExtensions.h"

#include "engine/ui/Image.h"

namespace game {

void ColorExtensions::Invisible(engine::Image& image) { image.SetColor(Invisibile(image.color())); }
void ColorExtensions::Visible(engine::Image& image) { image.SetColor(Visible(image.color())); }

} // namespace game
