/*
 * Slides a content rectangle under a viewport by changing its anchored position. Drag, wheel,
 * normalized setters and the per-frame clamp all end in SetContentAnchoredPosition, which drops
 * movement on disabled axes and raises onValueChanged. With clamped movement, drag and wheel first
 * add a correction from CalculateOffset, so the content is placed inside the limits in one step.
 * Content and viewport are raw pointers paired with lifetime tokens and are read through their
 * accessors.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

// Axis 0 is x and any other value is y, so the limit and normalized-position code can treat both
// axes alike.
float On(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& On(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// The lifetime token decides whether the raw pointer may be used. An empty token counts as
// expired, so clearing the content with null also ends up here as null.
RectTransform* ScrollRect::content() const { return m_ContentLife.expired() ? nullptr : m_Content; }

void ScrollRect::SetContent(RectTransform* rect) {
    m_Content = rect;
    m_ContentLife = rect ? rect->lifetime() : std::weak_ptr<void>();
}

// Falls back to the scroll rect's own rectangle both when no viewport was set and when the one set
// has since been destroyed.
RectTransform* ScrollRect::viewport() const {
    if (m_Viewport && !m_ViewportLife.expired()) return m_Viewport;
    return rectTransform();
}

void ScrollRect::SetViewport(RectTransform* rect) {
    m_Viewport = rect;
    m_ViewportLife = rect ? rect->lifetime() : std::weak_ptr<void>();
}

// Works on the bounds as they would be after the move. With a view of 0..100 and content of size
// 300 whose left edge would land at 20, the gap is closed by an offset of -20. Disabled axes get
// no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return offset;
    const Rect view = v->worldRect();
    const Rect bounds = c->worldRect();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !m_Horizontal : !m_Vertical) continue;
        float min = On(bounds.position(), axis) + On(delta, axis);
        float max = min + On(bounds.size(), axis);
        const float viewMin = On(view.position(), axis);
        const float viewMax = viewMin + On(view.size(), axis);
        // A content smaller than the view counts as view-sized around its pivot.
        const float excess = On(view.size(), axis) - On(bounds.size(), axis);
        // With a view of 100, content of 40 and pivot 0.5, the excess of 60 is split 30 and 30, so
        // the only resting place is centred. After widening, at most one edge can be inside the
        // view.
        if (excess > 0.0f) {
            const float pivot = On(c->pivot(), axis);
            min -= excess * pivot;
            max += excess * (1.0f - pivot);
        }
        if (min > viewMin) On(offset, axis) = viewMin - min;
        else if (max < viewMax) On(offset, axis) = viewMax - max;
    }
    return offset;
}

// Returns before the event when nothing would change, so the clamp in LateUpdate does not notify
// listeners each frame. The event fires after the move, so its value describes the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Fire(normalizedPosition());
}

void ScrollRect::Clamp() {
    if (!clamped() || !content()) return;
    const Vector2 offset = CalculateOffset({});
    if (offset.x != 0.0f || offset.y != 0.0f) SetContentAnchoredPosition(content()->anchoredPosition() + offset);
}

// Content of 300 in a view of 100, starting 50 before the view, gives 50 / 200 = 0.25. Content
// that fits has nothing to divide by, so it reports only 0 or 1.
float ScrollRect::NormalizedOn(int axis) const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return 0.0f;
    const Rect view = v->worldRect();
    const Rect bounds = c->worldRect();
    const float contentSize = On(bounds.size(), axis);
    const float viewSize = On(view.size(), axis);
    const float contentMin = On(bounds.position(), axis);
    const float viewMin = On(view.position(), axis);
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// Inverse of NormalizedOn: finds where the content's lower edge must lie and shifts the anchored
// position by the difference. The value is not limited to 0..1 here.
void ScrollRect::SetNormalizedOn(float value, int axis) {
    RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v || std::isnan(value)) return;
    const Rect view = v->worldRect();
    const Rect bounds = c->worldRect();
    const float hidden = On(bounds.size(), axis) - On(view.size(), axis);
    const float targetMin = On(view.position(), axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    On(position, axis) += targetMin - On(bounds.position(), axis);
    const bool saveH = m_Horizontal, saveV = m_Vertical;
    m_Horizontal = m_Vertical = true;  // code may place an axis the player cannot drag
    SetContentAnchoredPosition(position);
    m_Horizontal = saveH;
    m_Vertical = saveV;
}

// The axes are applied one after the other, so a change on both raises onValueChanged twice, the
// first time with the old y.
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOn(value.x, 0);
    SetNormalizedOn(value.y, 1);
}

uint32_t ScrollRect::handledEvents() const { return UiBeginDrag | UiDrag | UiEndDrag | UiScroll; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content()) return;
    m_Dragging = true;
    m_DragStartPointer = data.position;
    m_DragStartContent = content()->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!m_Dragging || !content()) return;
    // Canvas space is y down, the content's parent space y up.
    const Vector2 moved{data.position.x - m_DragStartPointer.x, m_DragStartPointer.y - data.position.y};
    // Measured from the start of the drag rather than the last event, so movement swallowed by the
    // limits does not build up as drift when the pointer comes back.
    Vector2 position = m_DragStartContent + moved;
    // The bounds still reflect the current position, so the limit check needs the step from there,
    // not the distance from the drag start.
    if (clamped()) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { m_Dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;  // a wheel step up shows what lies above
    // With one free axis, the stronger of the two wheel directions drives it, so a sideways wheel
    // still scrolls a vertical list.
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = c->anchoredPosition() + delta * m_ScrollSensitivity;
    if (clamped()) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

}  // namespace engine

