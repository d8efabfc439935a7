#pragma once
// Mask: clips the drawing and the hit-testing of its children to its own
// rectangle (scroll viewports). With showMaskGraphic off its own graphic is
// not drawn, but it still clips and still catches the pointer.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    Mask() { AddWidgetKind(KindMask); }
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }
    // Canvas space.
    Rect clipRect() const;

private:
    bool m_ShowMaskGraphic = true;
};

}  // namespace engine
