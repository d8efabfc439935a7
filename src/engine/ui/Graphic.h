#pragma once
// Graphic: a widget the presenter draws (an image or a label). Only graphics
// are hit by the pointer, and only those with raycastTarget set; an invisible
// graphic (alpha 0) still catches the pointer, which screens use as blockers.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic : public UIBehaviour {
public:
    Color color() const { return m_Color; }
    void SetColor(Color value) { m_Color = value; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }

    // Multiplied in at draw time without touching color(): the state tint
    // of a selectable, the shown or hidden check of a toggle.
    Color canvasTint() const { return m_CanvasTint; }
    void SetCanvasTint(Color value) { m_CanvasTint = value; }
    // What the presenter draws: color() times canvasTint().
    Color drawColor() const {
        return {m_Color.r * m_CanvasTint.r, m_Color.g * m_CanvasTint.g, m_Color.b * m_CanvasTint.b,
                m_Color.a * m_CanvasTint.a};
    }

    // A finer test than the rectangle; the point is in canvas space and
    // already inside the rectangle.
    virtual bool Raycast(Vector2 /*canvasPoint*/) const { return true; }

private:
    Color m_Color = Color::white();
    Color m_CanvasTint = Color::white();
    bool m_RaycastTarget = true;
};

}  // namespace engine
