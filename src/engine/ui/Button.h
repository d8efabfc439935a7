#pragma once
// Button: raises onClick when a press is released over it. Subclasses that
// act while the button is held (the game's long-press button) override the
// pointer and enable/disable steps and call these first or last.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Button() { AddWidgetKind(KindButton); }
    static constexpr double kPulseSeconds = 0.25;

    Event<> onClick;
    // Raised by every button's click, just before its own onClick: the game
    // plays its click sound here, so no screen has to wire one. Static, so
    // listeners remove their handlers when they go.
    inline static Event<> onAnyClick;

    // What a click does: raises onClick when the button is live and interactable.
    void Press();

    // One pulse of the button, for the presenter to draw (a short swell);
    // pulseAmount() rises from 0 to 1 and back over kPulseSeconds of real time.
    void PlayPulse();
    bool isPulsing() const;
    float pulseAmount() const;
    // A steady pulse that draws the eye, until switched off.
    bool pulsing() const { return m_Pulsing; }
    void SetPulsing(bool value) { m_Pulsing = value; }

    uint32_t handledEvents() const override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override { Selectable::OnEnable(); }
    void OnDisable() override { Selectable::OnDisable(); }

private:
    double m_PulseStart = -1.0;
    bool m_Pulsing = false;
};

}  // namespace engine
