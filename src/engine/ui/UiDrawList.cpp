/*
 * Flattens the canvases' object trees into draw items by a depth-first walk that emits an object's
 * graphics before its children. Inactive or destroyed objects drop out with their whole subtree.
 * The clip travels down by value, so a mask affects its descendants but not its siblings.
 */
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

void Walk(const GameObject& object, bool clipped, Rect clip, std::vector<UiDrawItem>& out) {
    if (!object.activeSelf() || object.isDestroyed()) return;
    const auto* rt = dynamic_cast<const RectTransform*>(&object.transform());
    const Rect rect = rt ? rt->canvasRect() : Rect{};
    const Mask* mask = nullptr;
    for (const auto& c : object.components()) {
        // Masks are looked up in a pass of their own, since a graphic earlier in the component
        // list may depend on showMaskGraphic.
        if (const auto* m = dynamic_cast<const Mask*>(c.get()); m && IsLive(*m)) mask = m;
    }
    for (const auto& c : object.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (!g || !IsLive(*g)) continue;
        if (mask && !mask->showMaskGraphic()) continue;
        out.push_back({g, rect, clip, clipped});
    }
    if (mask) {
        // Narrowed only after the object's own graphics are out, so a mask's graphic is cut by the
        // masks above it, not by itself.
        clip = clipped ? Rect::Intersect(clip, rect) : rect;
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
