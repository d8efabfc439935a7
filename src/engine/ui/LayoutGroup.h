#pragma once
// LayoutGroup: the base of components that place their children.
//
// Subclasses compute the sizes they need in the two input steps (calling the
// base horizontal step first, which collects the children) and place the
// children in the two placement steps. Axis 0 is horizontal; along axis 1
// positions are measured downwards from the top edge.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace engine {

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(RectOffset value) { SetProperty(m_Padding, value); }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

    RectTransform* rectTransform() const;
    // Active children that take part in layout, in sibling order; filled by
    // the base horizontal input step.
    const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    // Queues this group's layout for the next rebuild.
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

    float GetTotalMinSize(int axis) const { return axis == 0 ? m_TotalMin.x : m_TotalMin.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? m_TotalPreferred.x : m_TotalPreferred.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_TotalFlexible.x : m_TotalFlexible.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

    // Where a block of `requiredSpaceWithoutPadding` starts along the axis:
    // padding.start + (size - padding.total - required) * alignment fraction.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AlignmentFraction(m_ChildAlignment, axis); }

    // Anchors the child to the upper-left corner and places it `pos` from
    // the left (axis 0) or top (axis 1) edge, optionally with a size; the
    // scale factor is the child's scale along the axis.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);

    // Sets a layout property and queues a rebuild when it changed.
    template <class T>
    void SetProperty(T& current, const T& value) {
        if (current == value) return;
        current = value;
        SetDirty();
    }

    bool isRootLayoutGroup() const;

    RectOffset m_Padding{};
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    DrivenRectTransformTracker m_Tracker;
    std::vector<RectTransform*> m_RectChildren;

private:
    Vector2 m_TotalMin{};
    Vector2 m_TotalPreferred{};
    Vector2 m_TotalFlexible{};
};

}  // namespace engine
