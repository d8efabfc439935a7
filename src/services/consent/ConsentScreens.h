#pragma once

// The consent step in the main scene: the consent manager (kept across scene
// loads), the consent controller with its panel, and the consent-form
// client's advert form shown as the game's own popup.
//
//   game::InstallConsent(mainScene);   // from InstallServiceScreens

#include "engine/pool/Pool.h"

#include <functional>

namespace engine {
class Scene;
}

namespace game {

const engine::PoolTemplate& ConsentPanelTemplate();
const engine::PoolTemplate& ConsentFormTemplate();

// The consent-form client's presenter: spawns the form popup, whose answer
// goes back to the client.
void PresentConsentForm(std::function<void(bool personalised)> answer);

void InstallConsent(engine::Scene& mainScene);

} // namespace game
