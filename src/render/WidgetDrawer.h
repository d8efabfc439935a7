#pragma once
// Draws the engine's widget tree into an ImGui draw list: every live canvas,
// bottom first; within a canvas parents before children and siblings in
// order, the same order the event system hit-tests in reverse. Images become
// rectangles, shapes or icons (filled ones only their share), labels rich
// text, masks clip rectangles. On top: the caret of the focused input field
// and the list of an open dropdown. A button's pulse swells its subtree.
//
// A steady frame allocates nothing: the canvas list keeps its capacity and
// labels keep their layouts. Rows a scroll view's mask hides are skipped,
// so a long list costs what its visible rows cost.

#include "engine/core/Math.h"
#include "render/RichTextDrawer.h"

#include <vector>

struct ImDrawList;

namespace engine {
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
}  // namespace engine

namespace render {

class FontSet;

class WidgetDrawer {
public:
    explicit WidgetDrawer(const FontSet& fonts) : fonts_(fonts), text_(fonts) {}

    // Settles pending layout, then draws, in window pixels: each canvas's
    // scale factor maps its units onto the window.
    void Draw(ImDrawList& list);

    const RichTextDrawer& text() const { return text_; }

private:
    void DrawObject(engine::GameObject& object);
    void DrawImage(const engine::Image& image, const engine::Rect& rect);
    void DrawCaret(const engine::InputField& field);
    void DrawDropdownList(const engine::Dropdown& dropdown);

    const FontSet& fonts_;
    RichTextDrawer text_;
    std::vector<engine::Canvas*> canvases_;
    ImDrawList* list_ = nullptr;
    float scale_ = 1.0f;
    engine::Rect canvasFrame_{};  // the drawn canvas's rectangle in world units
    // What the enclosing masks leave visible (canvas units); objects wholly
    // outside it, and their children, are not drawn.
    engine::Rect clip_{};
    bool clipped_ = false;
    // Texts under a button the player cannot use are drawn faint.
    float textAlpha_ = 1.0f;
};

}  // namespace render
