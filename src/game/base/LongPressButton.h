#pragma once

// LongPressButton: a button that repeats an action while it is held: in the
// first frame after the press, then every longPressCooldown seconds of real
// time, and with speedUp every frame once held for speedUpTime seconds.
// Without an action it is a plain button.

#include "engine/ui/Button.h"

#include <functional>

namespace game {

class LongPressButton : public engine::Button {
public:
    float longPressCooldown = 0.15f;
    bool speedUp = false;
    float speedUpTime = 3.0f;

    bool isLongPress = false;
    float longPressCooldownLeft = 0.0f;
    float speedUpTimeLeft = 0.0f;

    void SetLongPress(std::function<void()> action) { longPressAction = std::move(action); }
    void ClearLongPress() { longPressAction = nullptr; }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Release();

    std::function<void()> longPressAction;
};

} // namespace game
