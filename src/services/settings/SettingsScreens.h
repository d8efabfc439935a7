#pragma once

// The settings window and its two record popups, laid out with the look,
// and their installation into the main screen's header.
//
//   game::SettingsPopups popups;
//   popups.loadCloudSave = &game::LoadCloudSavePopupTemplate();
//   popups.fullReset = &game::FullResetPopupTemplate();
//   setup.mainSceneContent.push_back([popups](engine::Scene& scene) { game::InstallSettings(scene, popups); });
//
// Install after the main screen was built (it looks for the header there).

#include "engine/core/SceneManager.h"
#include "engine/pool/Pool.h"

namespace game {

// The popups the settings buttons open; a null template hides its button.
struct SettingsPopups {
    const engine::PoolTemplate* loadCloudSave = nullptr;
    const engine::PoolTemplate* loginToAccount = nullptr;
    const engine::PoolTemplate* fullReset = nullptr;
    const engine::PoolTemplate* leaderBoardSelect = nullptr;
    const engine::PoolTemplate* changeNameRequest = nullptr;
    const engine::PoolTemplate* deleteAccount = nullptr;
};

// Gives the main screen's header the settings window (set up outside a round
// with these popups) and makes sure the notification controller exists.
void InstallSettings(engine::Scene& mainScene, const SettingsPopups& popups);

const engine::PoolTemplate& SettingsPopupTemplate();
const engine::PoolTemplate& LoadCloudSavePopupTemplate();
const engine::PoolTemplate& FullResetPopupTemplate();

} // namespace game
