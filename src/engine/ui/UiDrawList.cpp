#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin());
    const float y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(const GameObject& object, bool clipped, Rect clip, std::vector<UiDrawItem>& out) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    const Rect rect = rt ? rt->canvasRect() : Rect{};
    const Mask* mask = nullptr;
    for (const auto& c : object.components()) {
        if (const auto* m = dynamic_cast<const Mask*>(c.get()); m && IsLive(*m)) mask = m;
    }
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !IsLive(*g)) continue;
        if (mask && !mask->showMaskGraphic()) continue;
        out.push_back({g, rect, clip, clipped});
    }
    if (mask) {
        clip = clipped ? Intersect(clip, rect) : rect;
        clipped = true;
    }
    for (const GameObject* child : object.children()) Walk(*child, clipped, clip, out);
}

}  // namespace

void BuildUiDrawList(std::vector<UiDrawItem>& out) {
    out.clear();
    LayoutRebuilder::RebuildDirty();
    static std::vector<Canvas*> canvases;  // scratch, kept for its capacity
    Canvas::GetCanvases(canvases);
    for (const Canvas* canvas : canvases) Walk(canvas->gameObject(), false, Rect{}, out);
}

}  // namespace engine
