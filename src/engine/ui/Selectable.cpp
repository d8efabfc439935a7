/*
 * Turns pointer and selection callbacks into one visual state and tints a graphic with it. Each
 * callback updates a flag and then re-evaluates, so currentSelectionState is the one place where
 * the flags are ranked. Selection itself belongs to the event system: this code requests changes
 * there, and OnSelect and OnDeselect record the outcome.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// The pointer flags are left alone, so a widget made interactable again under the pointer goes
// straight back to its hover or press look.
void Selectable::SetInteractable(bool value) {
    if (m_Interactable == value) return;
    m_Interactable = value;
    if (!value && m_HasSelection) EventSystem::current().SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return m_Interactable && IsLive(*this); }

Graphic* Selectable::targetGraphic() const {
    // A target that was set and then destroyed yields null; it does not fall back to the object's
    // own graphic.
    if (m_HasTarget) return m_TargetLife.expired() ? nullptr : m_TargetGraphic;
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Must run before the fields below change, since targetGraphic() reads them. Without it the
    // old graphic would keep the last state's tint.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->SetCanvasTint(Color::white());
    m_HasTarget = graphic != nullptr;
    m_TargetGraphic = graphic;
    m_TargetLife = graphic ? graphic->lifetime() : std::weak_ptr<void>();
    EvaluateAndTransition();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

void Selectable::SetColors(const ColorBlock& value) {
    m_Colors = value;
    EvaluateAndTransition();
}

// The order is the priority: a selected widget under the pointer shows Selected, not Highlighted,
// and a disabled one ignores all other flags.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state) {
    Graphic* target = targetGraphic();
    if (!target) return;
    Color c = m_Colors.normalColor;
    switch (state) {
    case SelectionState::Normal: c = m_Colors.normalColor; break;
    case SelectionState::Highlighted: c = m_Colors.highlightedColor; break;
    case SelectionState::Pressed: c = m_Colors.pressedColor; break;
    case SelectionState::Selected: c = m_Colors.selectedColor; break;
    case SelectionState::Disabled: c = m_Colors.disabledColor; break;
    }
    const float m = m_Colors.colorMultiplier;
    // The multiplier scales alpha too, so a value of 0.5 also halves the opacity.
    target->SetCanvasTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

uint32_t Selectable::handledEvents() const {
    return UiPointerEnter | UiPointerExit | UiPointerDown | UiPointerUp | UiSelect;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(&gameObject());
    // Recorded even when not interactable; the state still comes out as Disabled.
    m_PointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    m_PointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect() {
    m_HasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect() {
    m_HasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() { EvaluateAndTransition(); }

void Selectable::OnDisable() {
    // A widget hidden mid-press starts clean when it is shown again.
    m_PointerDown = false;
    m_PointerInside = false;
    if (m_HasSelection) EventSystem::current().SetSelectedGameObject(nullptr);
    m_HasSelection = false;
    // Comes last so that a transition run during the deselect above cannot leave a state tint on
    // the graphic.
    if (Graphic* target = targetGraphic()) target->SetCanvasTint(Color::white());
}

}  // namespace engine
