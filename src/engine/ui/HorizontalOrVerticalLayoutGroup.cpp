/*
 * Measures children and lays them out in a row or a column. CalcAlongAxis stores an axis's
 * minimum, preferred and flexible totals, and SetChildrenAlongAxis reads them back to divide the
 * real size, so an axis must be measured before it is laid out. Both take each child's sizes from
 * GetChildSizes, which keeps measuring and placing in agreement. The two concrete classes differ
 * only in the isVertical flag they pass; together with the axis it decides between summing along
 * the line and working across it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {

namespace {

float ScaleOn(const RectTransform& rect, int axis) {
    const Vector3 s = rect.localScale();
    return axis == 0 ? s.x : s.y;
}

float SizeOn(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

// Sizes come back unscaled; callers apply the child's scale themselves.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        // An uncontrolled child's own size serves as both minimum and preferred, so it is neither
        // shrunk nor grown towards anything.
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the share to at least 1 but keeps a larger one: a flexible size of 3 stays 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the line: the height of a row (axis 1, isVertical false) or
    // the width of a column (axis 0, isVertical true).
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : m_RectChildren) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            const float s = ScaleOn(*child, axis);
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            // Across the line the largest child decides. Padding is added to each candidate
            // because the totals already start at the padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one is removed: three children of 50
    // with spacing 10 sum to 180 and end at 170. With no children nothing was added and the total
    // stays at the padding.
    if (!alongOtherAxis && !m_RectChildren.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    // Keeps preferred at or above the minimum, which the interpolation in SetChildrenAlongAxis
    // relies on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const float size = SizeOn(self->rect(), axis);
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const float combinedPadding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool alongOtherAxis = isVertical != (axis == 1);
    const size_t count = m_RectChildren.size();

    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (size_t i = 0; i < count; ++i) {
            RectTransform* child = m_RectChildren[i];
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? ScaleOn(*child, axis) : 1.0f;
            // With an inner size of 200, minimum 50 and preferred 120, a rigid child gets 120 and
            // a flexible one 200. The inner max keeps the upper bound from falling below the lower
            // one, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, start, required, scale);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child is moved within its cell, not resized: own size 60 in a cell of 200
                // with alignment 0.5 shifts it by 70.
                SetChildAlongAxisWithScale(child, axis, start + (required - own) * alignment, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nothing flexible the children move as one block; the preferred total includes
        // padding, so it is taken off to get the block's size. Otherwise the surplus is split per
        // flexible unit: size 400, preferred 300 and flexible sizes 1 and 3 give 25 a unit, so 25
        // and 75 extra.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // The guard avoids dividing by zero when the two totals are equal. Minimum 100, preferred 300
    // and size 150 give 0.25, so a child with minimum 50 and preferred 150 gets 75.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (size_t n = 0; n < count; ++n) {
        // Reversing changes only which child comes next; positions still advance from the same
        // starting edge.
        RectTransform* child = m_RectChildren[m_ReverseArrangement ? count - 1 - n : n];
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? ScaleOn(*child, axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            // The offset is nonzero only when force expand has made the cell larger than the
            // child, since otherwise childSize equals its own size.
            SetChildAlongAxisWithScale(child, axis, pos + (childSize - own) * alignment, scale);
        }
        // Advances by the scaled size, matching the scaled sizes summed in CalcAlongAxis.
        pos += childSize * scale + m_Spacing;
    }
}

// ---------------------------------------------------------------------------

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Only this pass runs the base class step, and it must come before CalcAlongAxis reads
    // m_RectChildren.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // As in the row, the base step comes first; the vertical pass reuses the same child list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

}  // namespace engine
