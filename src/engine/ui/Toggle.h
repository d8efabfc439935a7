#pragma once
// Toggle: an on/off switch flipped by a click; ToggleGroup keeps at most one
// of its toggles on (exactly one unless switching all off is allowed).

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    // Sets the state and its check without raising onValueChanged.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Event<bool> onValueChanged;

    // The check mark: shown while on, hidden (alpha 0 tint) while off.
    Graphic* graphic() const { return m_GraphicLife.expired() ? nullptr : m_Graphic; }
    void SetGraphic(Graphic* value);

    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* value);

    uint32_t handledEvents() const override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void PlayEffect();

    bool m_IsOn = true;
    Graphic* m_Graphic = nullptr;
    std::weak_ptr<void> m_GraphicLife;
    ToggleGroup* m_Group = nullptr;
    std::weak_ptr<void> m_GroupLife;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

private:
    friend class Toggle;
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);

    bool m_AllowSwitchOff = false;
    std::vector<Toggle*> m_Toggles;
};

}  // namespace engine
