#pragma once
// RectTransform: the placement of a widget as a rectangle relative to the
// rectangle of its parent.
//
// Local space has y up and its origin at the pivot. The anchors are fractions
// of the parent's rectangle (0,0 its lower-left corner, 1,1 its upper-right);
// the rectangle's size is the anchors' span plus sizeDelta, and its pivot
// sits at the anchors' reference point (the anchors lerped by the pivot)
// plus anchoredPosition. The plain Transform's localPosition is kept in step,
// so world positions of widgets are canvas units with y up.
//
// Canvas space, used by the presenter and the event system, is y down with
// the origin at the top-left corner of the root canvas, in canvas units.

#include "engine/core/Transform.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class RectEdge : uint8_t { Left, Right, Top, Bottom };

// What a layout component drives on a rect transform, so tools and tests can
// tell designer-set values from computed ones.
enum DrivenTransformProperties : uint32_t {
    DrivenNone = 0,
    DrivenAnchoredPositionX = 1u << 0,
    DrivenAnchoredPositionY = 1u << 1,
    DrivenAnchorMinX = 1u << 2,
    DrivenAnchorMinY = 1u << 3,
    DrivenAnchorMaxX = 1u << 4,
    DrivenAnchorMaxY = 1u << 5,
    DrivenSizeDeltaX = 1u << 6,
    DrivenSizeDeltaY = 1u << 7,
    DrivenPivotX = 1u << 8,
    DrivenPivotY = 1u << 9,
    DrivenAnchoredPosition = DrivenAnchoredPositionX | DrivenAnchoredPositionY,
    DrivenAnchors = DrivenAnchorMinX | DrivenAnchorMinY | DrivenAnchorMaxX | DrivenAnchorMaxY,
    DrivenSizeDelta = DrivenSizeDeltaX | DrivenSizeDeltaY,
};

class RectTransform : public Transform {
public:
    const RectTransform* AsRectTransform() const override { return this; }
    RectTransform() = default;

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);

    // Lower-left corner relative to the lower-left anchor, and upper-right
    // relative to the upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // Rectangle in local space (origin at the pivot, y up).
    Rect rect() const;
    // Bounds in world space (canvas units, y up).
    Rect worldRect() const;
    // Bounds in canvas space (y down from the top of the root canvas).
    Rect canvasRect() const;
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // axis 0 horizontal, 1 vertical.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    RectTransform* parentRect() const;

    uint32_t drivenProperties() const { return m_Driven; }
    const Component* drivenBy() const { return m_DrivenBy; }

    // Converts a canvas-space point (y down) into this rectangle's local space.
    Vector2 CanvasToLocal(Vector2 canvasPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void TakePlacementFrom(const Transform& previous) override;
    void OnPlacementChanged() override;
    void OnParentChanged() override;

private:
    friend class DrivenRectTransformTracker;
    friend class LayoutRebuilder;

    Rect ParentRectOrEmpty() const;
    Vector2 AnchorReference(const Rect& parent) const;
    // Brings Transform::localPosition in line with the anchors and carries a
    // change of this rectangle on to the children.
    void Sync();
    void Changed(bool sizeMayChange);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};

    Rect m_LastRect{};
    bool m_Syncing = false;
    bool m_QueuedForLayout = false;
    uint32_t m_Driven = DrivenNone;
    const Component* m_DrivenBy = nullptr;
    Transform* m_LastParent = nullptr;
    std::weak_ptr<void> m_LastParentLife;
};

// Records which rect transforms a layout component drives; clearing it hands
// them back to the designer's values (the values stay as last set).
class DrivenRectTransformTracker {
public:
    void Add(const Component* driver, RectTransform* rect, uint32_t properties);
    void Clear();

private:
    struct Entry {
        RectTransform* rect;
        std::weak_ptr<void> life;
    };
    const Component* m_Driver = nullptr;
    std::vector<Entry> m_Entries;
};

}  // namespace engine
