/*
 * Blanks a label by giving it empty text; the label object stays.
 */
#include "game/base/TextExtensions.h"

#include "engine/ui/Label.h"

namespace game {

void TextExtensions::ClearText(engine::Label& label) { label.SetText(""); }

} // namespace game
