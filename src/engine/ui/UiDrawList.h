#pragma once
// The widget tree flattened in draw order for the presenter: live canvases
// bottom first, within each a parent before its children and siblings in
// order, every live graphic with its canvas-space rectangle and the clip of
// the masks above it. An open dropdown's list is the presenter's to draw
// last (EventSystem::openDropdown()).

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Graphic;

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    Rect rect;          // canvas space
    Rect clip;          // canvas space; meaningful when clipped
    bool clipped = false;
};

// Settles pending layout first. Reuses the vector's capacity.
void BuildUiDrawList(std::vector<UiDrawItem>& out);

}  // namespace engine
