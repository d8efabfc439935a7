/*
 * Keeps an on/off state, shows it through the alpha of a graphic, and makes toggles of one group
 * exclude each other. Clicks and setters go through Set, which asks the group whether switching
 * off is allowed and has it clear the others when switching on. A toggle is in its group's list
 * only while enabled, though it remembers the group when disabled. That list holds raw pointers,
 * so leaving it on disable, destruction or a change of group is essential.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/LayoutInterfaces.h"

#include <algorithm>

namespace engine {

void Toggle::SetGraphic(Graphic* value) {
    m_Graphic = value;
    m_GraphicLife = value ? value->lifetime() : std::weak_ptr<void>();
    PlayEffect();
}

ToggleGroup* Toggle::group() const { return m_GroupLife.expired() ? nullptr : m_Group; }

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* old = group()) old->UnregisterToggle(*this);
    m_Group = value;
    m_GroupLife = value ? value->lifetime() : std::weak_ptr<void>();
    // A toggle that isn't live only remembers the group; OnEnable registers it later.
    if (value && IsLive(*this)) {
        value->RegisterToggle(*this);
        if (m_IsOn) value->NotifyToggleOn(*this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (m_IsOn == value) return;
    ToggleGroup* g = group();
    if (g && IsLive(*g) && IsLive(*this)) {
        // The last toggle on in a group that needs one stays on.
        if (!value && !g->allowSwitchOff() && g->GetFirstActiveToggle() == this) return;
        // Stored before the group is told, so handlers of the toggles being cleared already see
        // this one on.
        m_IsOn = value;
        if (value) g->NotifyToggleOn(*this, notify);
    } else {
        m_IsOn = value;
    }
    PlayEffect();
    if (notify) onValueChanged.Fire(m_IsOn);
}

void Toggle::PlayEffect() {
    if (Graphic* check = graphic()) {
        Color tint = check->canvasTint();
        tint.a = m_IsOn ? 1.0f : 0.0f;
        check->SetCanvasTint(tint);
    }
}

uint32_t Toggle::handledEvents() const { return Selectable::handledEvents() | UiPointerClick; }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) {
        g->RegisterToggle(*this);
        // The newcomer wins: when several toggles that are on join one group, the last to be
        // enabled stays on.
        if (m_IsOn) g->NotifyToggleOn(*this, true);
    }
    PlayEffect();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
}

// ---------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

// Does nothing for a toggle not in the list, so OnDisable and OnDestroy can both call it.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    m_Toggles.erase(std::remove(m_Toggles.begin(), m_Toggles.end(), &toggle), m_Toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // By index: a handler may hide a toggle, which leaves the list.
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        Toggle* other = m_Toggles[i];
        if (other == &toggle || !other->m_IsOn) continue;
        // Written directly, because Set would refuse to switch off a toggle that comes first in
        // the list while the group needs one on.
        other->m_IsOn = false;
        other->PlayEffect();
        if (sendCallback) other->onValueChanged.Fire(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : m_Toggles)
        if (t->m_IsOn && IsLive(*t)) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = m_AllowSwitchOff;
    // Lifted for the loop, or Set would keep the last toggle on. The loop walks a copy because
    // handlers may change the list.
    m_AllowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(m_Toggles)) t->Set(false, sendCallback);
    m_AllowSwitchOff = allow;
}

}  // namespace engine
