#pragma once
// ScrollRect: moves its content inside a viewport by drag and mouse wheel.
// Clamped movement keeps the content covering the viewport (a content
// smaller than the viewport stays where its pivot puts it). There is no
// spring or inertia: Elastic behaves as Clamped.
//
// Normalized positions run from 0 (left / bottom edge of the content shown)
// to 1 (right / top edge shown), like the usual kit.

#include "engine/core/Event.h"
#include "engine/ui/Mask.h"  // a scroll view's viewport carries one
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class ScrollRect : public UIBehaviour {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    RectTransform* content() const;
    void SetContent(RectTransform* rect);
    // The visible window; the scroll rect's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rect);

    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType value) { m_MovementType = value; }
    // Canvas units moved per wheel step.
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(value, 1); }

    Event<Vector2> onValueChanged;

    // Pulls the content back inside the limits (clamped movement); runs
    // after every move and in each LateUpdate, when content may have grown
    // or shrunk.
    void Clamp();

    uint32_t handledEvents() const override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void LateUpdate() override { Clamp(); }

private:
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(float value, int axis);
    // Offset that brings content moved by `delta` (world units) back into limits.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool clamped() const { return m_MovementType != MovementType::Unrestricted; }

    RectTransform* m_Content = nullptr;
    std::weak_ptr<void> m_ContentLife;
    RectTransform* m_Viewport = nullptr;
    std::weak_ptr<void> m_ViewportLife;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Clamped;
    float m_ScrollSensitivity = 40.0f;
    bool m_Dragging = false;
    Vector2 m_DragStartPointer{};
    Vector2 m_DragStartContent{};
};

}  // namespace engine
