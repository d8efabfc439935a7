/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and keeps the plain
 * transform's local position in agreement with them. Setters store their value and go through
 * Changed() to Sync(), which moves the transform, compares the rectangle with the last one seen,
 * carries a change down to the children and queues a layout rebuild if the size differs. A move of
 * the plain transform takes the opposite path and rewrites the anchored position; m_Syncing keeps
 * the two directions from feeding each other. The tracker at the end marks which component drives
 * a rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// ---------------------------------------------------------------------------
// Setters

void RectTransform::SetAnchorMin(Vector2 value) {
    if (m_AnchorMin == value) return;
    m_AnchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (m_AnchorMax == value) return;
    m_AnchorMax = value;
    Changed(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors are stored before the single Changed(), so children and layout don't react to a
    // half-updated pair.
    if (m_AnchorMin == min && m_AnchorMax == max) return;
    m_AnchorMin = min;
    m_AnchorMax = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value) {
    if (m_Pivot == value) return;
    m_Pivot = value;
    // The anchored position is not compensated, so the rectangle shifts: with both anchors
    // together and width 100, pivot x going from 0.5 to 0 moves it 50 to the right.
    Changed(false);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (m_AnchoredPosition == value) return;
    m_AnchoredPosition = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (m_SizeDelta == value) return;
    m_SizeDelta = value;
    Changed(true);
}

Vector2 RectTransform::offsetMin() const { return m_AnchoredPosition - Mul(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::offsetMax() const {
    return m_AnchoredPosition + Mul(m_SizeDelta, Vector2::one() - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and leaves the upper-right where it is. With size 100, pivot 0.5
    // and position 0 the offset is -50; setting -30 gives size 80 and position 10, so offsetMax()
    // is still 50.
    const Vector2 offset = value - offsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Mul(offset, Vector2::one() - m_Pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += Mul(offset, m_Pivot);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRectOrEmpty();
    Vector2 sizeDelta = m_SizeDelta;
    // Solves size = anchor span + sizeDelta for sizeDelta. In a parent 400 wide with anchors 0.25
    // and 0.75 the span is 200, so a size of 150 stores -50.
    At(sizeDelta, axis) = size - At(parent.size(), axis) * (At(m_AnchorMax, axis) - At(m_AnchorMin, axis));
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    // With both anchors on the same edge the span is zero, so sizeDelta below is the size itself,
    // whatever the parent measures.
    At(m_AnchorMin, axis) = anchor;
    At(m_AnchorMax, axis) = anchor;
    At(m_SizeDelta, axis) = size;
    const float p = At(m_Pivot, axis);
    // Places the pivot, not the edge: from the right with inset 10, size 100 and pivot 0.5 this is
    // -60, which puts the right side 10 inside the parent.
    At(m_AnchoredPosition, axis) = end ? -inset - size * (1.0f - p) : inset + size * p;
    Changed(true);
}

// ---------------------------------------------------------------------------
// Geometry

RectTransform* RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    return parent ? dynamic_cast<RectTransform*>(&parent->transform()) : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    const Vector2 anchor{m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x,
                         m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y};
    // The parent's rectangle starts at its lower-left corner measured from its pivot, so adding
    // that position gives a point in the parent's local space, where localPosition lives.
    return parent.position() + Mul(parent.size(), anchor);
}

Rect RectTransform::rect() const {
    // Computed through the chain of parents on each call rather than cached, so it is current even
    // before Sync() has reached this object.
    const Rect parent = ParentRectOrEmpty();
    const Vector2 size = Mul(parent.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0.0f});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0.0f});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0.0f});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0.0f});
}

Rect RectTransform::worldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation or a negative scale can put any corner at an extreme, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::canvasRect() const {
    const Rect world = worldRect();
    const Canvas* canvas = Canvas::RootCanvasOf(*this);
    const Rect frame = canvas ? canvas->worldRect() : Rect{};
    // Flipping y turns the top edge into the origin: with the frame's top at 600 and this top at
    // 550, y is 50.
    return {world.x - frame.x, frame.yMax() - world.yMax(), world.width, world.height};
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    const Canvas* canvas = Canvas::RootCanvasOf(*this);
    const Rect frame = canvas ? canvas->worldRect() : Rect{};
    const Vector3 world{frame.x + canvasPoint.x, frame.yMax() - canvasPoint.y, 0.0f};
    return InverseTransformPoint(world).xy();
}

// ---------------------------------------------------------------------------
// Keeping the plain transform and the layout in step

void RectTransform::Sync() {
    const Rect parent = ParentRectOrEmpty();
    const Vector2 target = AnchorReference(parent) + m_AnchoredPosition;
    const Vector3 local = localPosition();
    if (local.x != target.x || local.y != target.y) {
        // SetLocalPosition() reports back through OnPlacementChanged(), which must not derive the
        // anchored position again from a move that came from it.
        m_Syncing = true;
        SetLocalPosition({target.x, target.y, local.z});
        m_Syncing = false;
    }
    const Rect r = rect();
    // Children depend on this rectangle in local space, so a mere move ends here. A pivot change
    // alters the rectangle's position but not its size: the children follow, yet no layout is
    // queued.
    if (r == m_LastRect) return;
    const bool resized = r.size() != m_LastRect.size();
    m_LastRect = r;
    for (GameObject* child : gameObject().children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&child->transform())) rt->Sync();
    }
    if (resized) LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::Changed(bool /*sizeMayChange*/) {
    // Sync() notices a new size and queues the layout; a move alone needs no
    // layout, the groups above keep their say on the next rebuild anyway.
    Sync();
}

void RectTransform::OnEnable() {
    // Remembered because OnParentChanged() runs when parent() already gives the new one.
    m_LastParent = gameObject().parent() ? &gameObject().parent()->transform() : nullptr;
    m_LastParentLife = gameObject().parent() ? gameObject().parent()->lifetime() : std::weak_ptr<void>();
    Sync();
    // Sync() queues nothing when the size is unchanged, but a group above still has to make room
    // for the returning child.
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(*this); }

void RectTransform::TakePlacementFrom(const Transform& previous) {
    Transform::TakePlacementFrom(previous);
    // The object keeps where it was: its old position becomes the offset
    // from the (centred) anchors.
    const Vector3 p = previous.localPosition();
    m_AnchoredPosition = {p.x, p.y};
}

void RectTransform::OnPlacementChanged() {
    if (m_Syncing) return;
    // Someone moved the plain transform: the anchored position follows.
    const Vector3 local = localPosition();
    // The inverse of the target computed in Sync(), so a later Sync() finds the transform already
    // in place.
    m_AnchoredPosition = Vector2{local.x, local.y} - AnchorReference(ParentRectOrEmpty());
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnParentChanged() {
    // The old parent's layout has lost a child and needs a rebuild. The pointer is used only after
    // the lifetime check, since that parent may be gone.
    if (m_LastParent && !m_LastParentLife.expired()) {
        if (auto* old = dynamic_cast<RectTransform*>(m_LastParent)) LayoutRebuilder::MarkLayoutForRebuild(*old);
    }
    GameObject* parent = gameObject().parent();
    m_LastParent = parent ? &parent->transform() : nullptr;
    m_LastParentLife = parent ? parent->lifetime() : std::weak_ptr<void>();
    m_LastRect = Rect{-1.0f, -1.0f, -1.0f, -1.0f};  // force the children and the layout to follow
    Sync();
}

// ---------------------------------------------------------------------------

void DrivenRectTransformTracker::Add(const Component* driver, RectTransform* rect, uint32_t properties) {
    if (!rect) return;
    m_Driver = driver;
    // One entry per claim: a repeated Add() by the same driver only merges further property bits.
    if (rect->m_DrivenBy != driver || rect->m_Driven == DrivenNone) {
        m_Entries.push_back({rect, rect->lifetime()});
    }
    rect->m_DrivenBy = driver;
    rect->m_Driven |= properties;
}

void DrivenRectTransformTracker::Clear() {
    for (const Entry& e : m_Entries) {
        if (e.life.expired()) continue;
        // A rectangle that another driver has claimed since keeps its marks.
        if (e.rect->m_DrivenBy == m_Driver) {
            e.rect->m_DrivenBy = nullptr;
            e.rect->m_Driven = DrivenNone;
        }
    }
    m_Entries.clear();
}

}  // namespace engine
