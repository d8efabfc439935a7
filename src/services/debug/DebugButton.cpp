/*
 * Records each frame's unscaled duration in a ring of kFrames slots and writes the resulting rate
 * to the label whenever the cooldown runs out. A click on the button spawns the panel from its
 * pool template.
 */
#include "services/debug/DebugButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "numbers/clock/TimeController.h"

namespace game {

void DebugButton::Awake() {
    if (button != nullptr) button->onClick.Add(this, &DebugButton::SpawnDebugPanel);
}

void DebugButton::Update() {
    const float dt = numbers::TimeController::UnscaledDeltaTime();
    frameDeltaTimeArray[static_cast<std::size_t>(lastFrameIndex)] = dt;
    lastFrameIndex = (lastFrameIndex + 1) % kFrames;
    refreshCooldown -= dt;
    if (refreshCooldown < 0.0f) {
        refreshCooldown = refreshTime;
        if (fps != nullptr) fps->SetText(numbers::TimeController::GetFPS(UpdateFPS()));
    }
}

float DebugButton::UpdateFPS() const {
    float total = 0.0f;
    for (float slot : frameDeltaTimeArray) total += slot;
    // Fifty slots of 0.02 s add up to 1 s and give 50 frames per second.
    return static_cast<float>(kFrames) / total;
}

void DebugButton::SpawnDebugPanel() {
    if (debugPanel != nullptr) PoolExtensions::SpawnHere(*debugPanel, true);
}

} // namespace game
