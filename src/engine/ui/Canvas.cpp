/*
 * Computes how many pixels make one canvas unit, sizes a root canvas to match, and keeps a
 * registry of canvases from Awake to OnDestroy. The setters that affect the scale go through
 * Apply, which also raises the version. SafeArea compares that version in LateUpdate and anchors
 * itself again when it has changed or when another root canvas is above it. GetCanvases filters
 * the registry down to live roots in draw order.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// The life token expires with the canvas, so an entry can be tested without touching the raw
// pointer.
struct Registered {
    Canvas* canvas;
    std::weak_ptr<void> life;
};

std::vector<Registered>& Registry() {
    // Never destroyed: canvases torn down at exit still leave it.
    static auto* registry = new std::vector<Registered>();
    return *registry;
}

}  // namespace

void Canvas::SetReferenceResolution(Vector2 value) {
    // Written as a negation so that NaN is refused too, along with zero and negative sizes.
    if (!(value.x > 0.0f) || !(value.y > 0.0f)) return;  // keeps the last usable resolution
    m_ReferenceResolution = value;
    Apply();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    m_Match = math::Clamp01(std::isfinite(value) ? value : 0.5f);
    Apply();
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (!(pixels.x > 0.0f) || !(pixels.y > 0.0f)) return;  // a minimised window keeps the old layout
    m_ScreenSize = pixels;
    Apply();
}

Rect Canvas::safeArea() const { return m_HasSafeArea ? m_SafeArea : Rect{0.0f, 0.0f, m_ScreenSize.x, m_ScreenSize.y}; }

void Canvas::SetSafeArea(Rect pixels) {
    m_SafeArea = pixels;
    m_HasSafeArea = true;
    ++m_Version;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Rect Canvas::worldRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->worldRect() : Rect{0.0f, 0.0f, size().x, size().y};
}

void Canvas::SetExpand(bool value) {
    m_Expand = value;
    Apply();
}

void Canvas::Apply() {
    const float logW = std::log2(m_ScreenSize.x / m_ReferenceResolution.x);
    const float logH = std::log2(m_ScreenSize.y / m_ReferenceResolution.y);
    // Blending the logarithms gives a geometric mean: a 1080 x 960 window over 540 x 960 has
    // ratios 2 and 1, so a match of 0.5 gives about 1.41, not 1.5. Expand takes the smaller ratio,
    // 1.
    m_ScaleFactor = m_Expand ? std::exp2(std::min(logW, logH)) : std::exp2(logW + (logH - logW) * m_Match);
    // Raised before the return for nested canvases, so followers notice the change there as well.
    ++m_Version;
    RectTransform* rt = rectTransform();
    if (!rt || rt->parentRect()) return;  // a nested canvas is laid out by its parent
    const Vector2 s = size();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(s);
    // With the pivot in the centre, half the size puts the lower-left corner at the origin.
    rt->SetAnchoredPosition(s * 0.5f);
}

void Canvas::Awake() {
    Registry().push_back({this, lifetime()});
    Apply();
}

void Canvas::OnEnable() { Apply(); }

void Canvas::OnDestroy() {
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [this](const Registered& r) { return r.canvas == this || r.life.expired(); }),
                   registry.end());
}

Canvas* Canvas::RootCanvasOf(const Component& component) {
    Canvas* found = nullptr;
    for (const GameObject* o = &component.gameObject(); o != nullptr; o = o->parent()) {
        // No break here: later hits are higher up, so the last one kept is the top-most.
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    }
    return found;
}

void Canvas::GetCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Registered& r : Registry()) {
        // Expiry is tested first because IsLive needs a canvas that still exists.
        if (r.life.expired() || !IsLive(*r.canvas)) continue;
        if (RootCanvasOf(*r.canvas) != r.canvas) continue;
        out.push_back(r.canvas);
    }
    // A stable insertion sort: a handful of canvases, already in order most
    // frames, and no temporary buffer as std::stable_sort would allocate.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* const canvas = out[i];
        std::size_t j = i;
        // Strictly greater, so canvases of equal order stay in the order they registered.
        for (; j > 0 && out[j - 1]->sortingOrder() > canvas->sortingOrder(); --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

// ---------------------------------------------------------------------------

void SafeArea::Apply() {
    RectTransform* rt = dynamic_cast<RectTransform*>(&transform());
    m_Canvas = Canvas::RootCanvasOf(*this);
    if (!rt || !m_Canvas) return;
    const Vector2 screen = m_Canvas->screenSize();
    const Rect area = m_Canvas->safeArea();
    m_Version = m_Canvas->version();
    m_Applied = area;
    // Safe area pixels run down from the top while anchors run up from the bottom, hence 1 - y. A
    // 48 pixel notch at the top of a 960 pixel high screen gives yMin 48 and a top anchor of 0.95.
    rt->SetAnchors({area.xMin() / screen.x, 1.0f - area.yMax() / screen.y},
                   {area.xMax() / screen.x, 1.0f - area.yMin() / screen.y});
    rt->SetSizeDelta({0.0f, 0.0f});
    rt->SetAnchoredPosition({0.0f, 0.0f});
}

void SafeArea::OnEnable() { Apply(); }

void SafeArea::LateUpdate() {
    const Canvas* canvas = Canvas::RootCanvasOf(*this);
    if (canvas != m_Canvas || (canvas && canvas->version() != m_Version)) Apply();
}

}  // namespace engine
