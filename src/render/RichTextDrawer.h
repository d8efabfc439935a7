#pragma once
// Draws a label's rich text as the label laid it out: text pieces in their
// face, size and colour on a shared baseline per line, and inline symbols as
// icons of the symbol sheet (in the run's colour when the tag asks for tint).

#include "engine/core/Math.h"

#include <cstddef>
#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace engine {
class Label;
}

namespace render {

class FontSet;

// Where a caret stands in a label, in canvas units relative to the top-left
// corner of the label's rectangle.
struct CaretPlace {
    float x = 0.0f;
    float y = 0.0f;
    float height = 0.0f;
};

class RichTextDrawer {
public:
    explicit RichTextDrawer(const FontSet& fonts) : fonts_(fonts) {}

    // origin: the label rectangle's top-left corner in window pixels; scale:
    // window pixels per canvas unit.
    void Draw(ImDrawList& list, const engine::Label& label, const ImVec2& origin, float scale,
              float alpha = 1.0f) const;

    // The caret before byte `offset` of the label's text.
    CaretPlace Caret(const engine::Label& label, std::size_t offset) const;

    // One line of plain text in the regular face; `pos` is its top-left corner.
    void DrawPlain(ImDrawList& list, std::string_view text, const ImVec2& pos, float sizePixels,
                   engine::Color color) const;

private:
    const FontSet& fonts_;
};

}  // namespace render
