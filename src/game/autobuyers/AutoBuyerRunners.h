#pragma once

// The pooled scene objects that drive one definition each: every frame they
// run its production and then its automation with the scaled frame time.

#include "engine/core/Component.h"
#include "game/autobuyers/AutoBuyerGeneratingAutoBuyerSO.h"
#include "game/autobuyers/TickGeneratingAutoBuyerSO.h"

namespace game {

class TickGeneratingAutoBuyer : public engine::Component {
public:
    TickGeneratingAutoBuyerSO* tickGeneratingAutoBuyerSO = nullptr;
    void Setup(TickGeneratingAutoBuyerSO* definition) { tickGeneratingAutoBuyerSO = definition; }
    // One frame of deltaTime seconds.
    void Run(float deltaTime);

protected:
    void Update() override;
};

class AutoBuyerGeneratingAutoBuyer : public engine::Component {
public:
    AutoBuyerGeneratingAutoBuyerSO* autoBuyerGeneratingAutoBuyerSO = nullptr;
    void Setup(AutoBuyerGeneratingAutoBuyerSO* definition) { autoBuyerGeneratingAutoBuyerSO = definition; }
    void Run(float deltaTime);

protected:
    void Update() override;
};

} // namespace game
