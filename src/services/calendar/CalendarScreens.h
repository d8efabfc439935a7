#pragma once

// The visit calendar on the main screen: its popup, laid out with the
// screens' look, and the controller that checks the server clock when the
// main scene starts.

#include "engine/pool/Pool.h"

namespace engine {
class Scene;
}  // namespace engine

namespace game {

// The calendar popup: ten day cells in two rows of five and the claim button.
const engine::PoolTemplate& DailyRewardPopupTemplate();

// Adds the calendar's controller to the main scene; it checks once, when it
// starts.
void InstallDailyReward(engine::Scene& mainScene);

}  // namespace game
