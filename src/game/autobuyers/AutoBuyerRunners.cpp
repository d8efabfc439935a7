/*
 * Hands each frame's time from the clock to the definition a runner was set up with; a runner
 * without one does nothing.
 */
#include "game/autobuyers/AutoBuyerRunners.h"

#include "numbers/clock/TimeController.h"

namespace game {

void TickGeneratingAutoBuyer::Run(float deltaTime) {
    if (tickGeneratingAutoBuyerSO == nullptr) return;
    tickGeneratingAutoBuyerSO->RunGenerator(deltaTime);
    tickGeneratingAutoBuyerSO->RunAutomate(deltaTime);
}

void TickGeneratingAutoBuyer::Update() { Run(numbers::TimeController::DeltaTime()); }

void AutoBuyerGeneratingAutoBuyer::Run(float deltaTime) {
    if (autoBuyerGeneratingAutoBuyerSO == nullptr) return;
    // Production goes first, so levels it adds to the child already count when automation runs.
    autoBuyerGeneratingAutoBuyerSO->RunGenerator(deltaTime);
    autoBuyerGeneratingAutoBuyerSO->RunAutomate(deltaTime);
}

void AutoBuyerGeneratingAutoBuyer::Update() { Run(numbers::TimeController::DeltaTime()); }

} // namespace game
