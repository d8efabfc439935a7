/*
 * Repeats an action while the pointer is held: a press sets isLongPress, Update counts two timers
 * down and fires, and a release or exit clears the flag and resets both timers.
 */
#include "game/base/LongPressButton.h"

#include "numbers/clock/TimeController.h"

namespace game {

void LongPressButton::OnEnable() {
    engine::Button::OnEnable();
    speedUpTimeLeft = speedUpTime;
}

void LongPressButton::OnDisable() {
    longPressCooldownLeft = 0.0f;
    engine::Button::OnDisable();
}

void LongPressButton::OnPointerDown(const engine::PointerEventData& data) {
    engine::Button::OnPointerDown(data);
    isLongPress = true;
}

void LongPressButton::OnPointerUp(const engine::PointerEventData& data) {
    isLongPress = false;
    engine::Button::OnPointerUp(data);
    Release();
}

void LongPressButton::OnPointerExit(const engine::PointerEventData& data) {
    isLongPress = false;
    engine::Button::OnPointerExit(data);
    Release();
}

void LongPressButton::Release() {
    longPressCooldownLeft = 0.0f;
    speedUpTimeLeft = speedUpTime;
}

void LongPressButton::Update() {
    if (!isLongPress) return;
    // Real time: holding works the same while the game runs fast or frozen.
    const float dt = numbers::TimeController::UnscaledDeltaTime();
    longPressCooldownLeft -= dt;
    speedUpTimeLeft -= dt;
    if (longPressCooldownLeft < 0.0f && longPressAction) {
        longPressAction();
        // The overshoot is dropped, so with 0.1 s frames a 0.15 s cooldown fires every second
        // frame. A cooldown of 0 falls below zero on the next frame that has elapsed time, which
        // gives the per-frame repeat.
        longPressCooldownLeft = (speedUp && speedUpTimeLeft < 0.0f) ? 0.0f : longPressCooldown;
    }
}

} // namespace game
