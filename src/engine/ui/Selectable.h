#pragma once
// Selectable: the base of widgets the player presses. It tracks hover, press
// and selection and tints its target graphic by state; a non-interactable
// selectable still catches the pointer (nothing under it reacts) but does
// nothing with it.

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace engine {

class Image;

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;
};

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour {
public:
    Selectable() { AddWidgetKind(KindSelectable); }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Interactable and live.
    bool IsInteractable() const;

    // The graphic tinted by state; the object's own graphic when unset.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image, if it is one.
    Image* image() const;

    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& value);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }
    bool hasSelection() const { return m_HasSelection; }

    // Takes the event system's selection.
    void Select();

    uint32_t handledEvents() const override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Applies the tint of the current state to the target graphic.
    virtual void DoStateTransition(SelectionState state);
    void EvaluateAndTransition() { DoStateTransition(currentSelectionState()); }

private:
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_HasSelection = false;
    bool m_HasTarget = false;
    Graphic* m_TargetGraphic = nullptr;
    std::weak_ptr<void> m_TargetLife;
    ColorBlock m_Colors{};
};

}  // namespace engine
