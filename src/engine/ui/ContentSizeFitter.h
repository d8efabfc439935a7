#pragma once
// ContentSizeFitter: sizes its own rectangle to the object's minimum or
// preferred layout size, per axis (for example a list content that grows
// with its rows, or a label that grows with its text).

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode : uint8_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode value);

    void SetLayoutHorizontal() override { HandleSelfFitting(0); }
    void SetLayoutVertical() override { HandleSelfFitting(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

private:
    void HandleSelfFitting(int axis);
    void SetDirty();

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    DrivenRectTransformTracker m_Tracker;
};

}  // namespace engine
