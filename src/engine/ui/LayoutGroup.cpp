/*
 * Collects the children to be laid out, keeps the size totals that subclasses compute, and turns
 * edge distances into anchored positions. The horizontal input step must run first in a pass,
 * since it refreshes the child list that the later steps use. Subclasses then store totals with
 * SetLayoutInputForAxis() and place children with the SetChildAlongAxis family, which records what
 * it drives in the tracker.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Both are rebuilt each pass, so children removed or deactivated since the last one drop out;
    // the placement calls add the driven properties again.
    m_RectChildren.clear();
    m_Tracker.Clear();
    for (GameObject* child : gameObject().children()) {
        auto* rect = dynamic_cast<RectTransform*>(&child->transform());
        if (!rect || child->isDestroyed() || !child->activeInHierarchy()) continue;
        bool ignored = false;
        for (const auto& c : child->components()) {
            const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get());
            // One live ignorer that says yes is enough. A disabled one is passed over, so its
            // setting does not exclude the child.
            if (ignorer && IsLive(*c) && ignorer->ignoreLayout()) {
                ignored = true;
                break;
            }
        }
        if (!ignored) m_RectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    if (axis == 0) {
        m_TotalMin.x = totalMin;
        m_TotalPreferred.x = totalPreferred;
        m_TotalFlexible.x = totalFlexible;
    } else {
        m_TotalMin.y = totalMin;
        m_TotalPreferred.y = totalPreferred;
        m_TotalFlexible.y = totalFlexible;
    }
}

// With width 200, padding 10 on each side and 100 required, the surplus is 80; at fraction 0.5 the
// block starts at 10 + 40 = 50. The surplus goes negative when the content is too large, and then
// a fraction above 0 moves the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    const float start = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

// Leaves the child's size alone and uses it only to find the pivot, so the size is not marked as
// driven.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    const float size = axis == 0 ? rect->sizeDelta().x : rect->sizeDelta().y;
    m_Tracker.Add(this, rect,
                  DrivenAnchors | (axis == 0 ? DrivenAnchoredPositionX : DrivenAnchoredPositionY));
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 p = rect->anchoredPosition();
    // The anchored position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5 at
    // scale 1 give x = 30. Vertically y points up while pos runs down, so the same numbers give
    // -30.
    if (axis == 0) p.x = pos + size * rect->pivot().x * scaleFactor;
    else p.y = -pos - size * (1.0f - rect->pivot().y) * scaleFactor;
    rect->SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size,
                                             float scaleFactor) {
    if (!rect) return;
    m_Tracker.Add(this, rect,
                  DrivenAnchors | (axis == 0 ? DrivenAnchoredPositionX | DrivenSizeDeltaX
                                             : DrivenAnchoredPositionY | DrivenSizeDeltaY));
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // Both vectors are read whole and written back with one axis changed, which preserves what the
    // other axis's pass has set.
    Vector2 s = rect->sizeDelta();
    Vector2 p = rect->anchoredPosition();
    if (axis == 0) {
        s.x = size;
        p.x = pos + size * rect->pivot().x * scaleFactor;
    } else {
        s.y = size;
        p.y = -pos - size * (1.0f - rect->pivot().y) * scaleFactor;
    }
    rect->SetSizeDelta(s);
    rect->SetAnchoredPosition(p);
}

// Looks only at the direct parent: a live group there means this one is nested, while a disabled
// group does not count.
bool LayoutGroup::isRootLayoutGroup() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return true;
    for (const auto& c : parent->components())
        if (dynamic_cast<const ILayoutGroup*>(c.get()) && IsLive(*c)) return false;
    return true;
}

void LayoutGroup::SetDirty() {
    if (!IsLive(*this)) return;
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable() { SetDirty(); }

// Queues the rebuild directly because SetDirty() returns early for a component that is no longer
// live, and the layout must still react to this group dropping out.
void LayoutGroup::OnDisable() {
    m_Tracker.Clear();
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine
