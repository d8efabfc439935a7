/*
 * Turns a click into events and works out the pulse strength on demand from the unscaled clock, so
 * a pulse needs no per-frame update.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

#include <cmath>
#include <numbers>

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    // First, so the click is heard before anything the click sets off.
    onAnyClick.Fire();
    // Interactability is not checked again here: an onAnyClick listener that disables the button
    // does not stop this event.
    onClick.Fire();
}

void Button::PlayPulse() { m_PulseStart = Time::Instance().unscaledTime(); }

bool Button::isPulsing() const {
    if (m_PulseStart < 0.0) return false;
    const double t = Time::Instance().unscaledTime() - m_PulseStart;
    return t >= 0.0 && t < kPulseSeconds;
}

float Button::pulseAmount() const {
    const double now = Time::Instance().unscaledTime();
    // Half a sine wave: 0.125 s into the 0.25 s pulse gives sin(pi/2) = 1.
    if (isPulsing()) return static_cast<float>(std::sin((now - m_PulseStart) / kPulseSeconds * std::numbers::pi));
    // One cycle per second: 0 on whole seconds, 1 halfway between.
    if (m_Pulsing) return static_cast<float>(0.5 - 0.5 * std::cos(now * 2.0 * std::numbers::pi));
    return 0.0f;
}

uint32_t Button::handledEvents() const { return Selectable::handledEvents() | UiPointerClick; }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace engine
