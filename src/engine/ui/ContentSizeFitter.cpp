/*
 * Sizes its own rectangle one axis at a time when the layout calls it. Changing a mode does not
 * resize at once: it marks the rectangle for rebuilding, and the rebuild comes back through
 * HandleSelfFitting.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    if (m_HorizontalFit == value) return;
    m_HorizontalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode value) {
    if (m_VerticalFit == value) return;
    m_VerticalFit = value;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void ContentSizeFitter::OnDisable() {
    m_Tracker.Clear();
    SetDirty();
}

void ContentSizeFitter::HandleSelfFitting(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) return;
    // The horizontal call starts a new round and drops the old records, so it has to come before
    // the vertical call, which adds to them.
    if (axis == 0) m_Tracker.Clear();
    const FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (fit == FitMode::Unconstrained) return;
    // Recorded as driven only past the check above, so an unconstrained axis is not claimed.
    m_Tracker.Add(this, rt, axis == 0 ? DrivenSizeDeltaX : DrivenSizeDeltaY);
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                               : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
