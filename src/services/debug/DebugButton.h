#pragma once

// DebugButton: the testers' corner button. It shows the frame rate, averaged
// over the last frames, and opens the debug panel.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"

#include <array>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class DebugButton : public engine::Component {
public:
    static constexpr int kFrames = 50;

    engine::Button* button = nullptr;
    const engine::PoolTemplate* debugPanel = nullptr;
    engine::Label* fps = nullptr;
    float refreshTime = 0.5f;

    // Frames per second over the ring: slots not yet written count as 0 s.
    float UpdateFPS() const;
    void SpawnDebugPanel();

protected:
    void Awake() override;
    void Update() override;

private:
    float refreshCooldown = 0.0f;
    int lastFrameIndex = 0;
    std::array<float, kFrames> frameDeltaTimeArray{};
};

} // namespace game
