#pragma once

// PlayfabCloudSave: the copy of the save record in the player's backend data.
// Each write turns the record into its cloud JSON at the call, before
// anything is awaited, so the copy is the record as it stood then.

#include "engine/async/Task.h"
#include "game/save/SaveFileModel.h"

#include <string_view>

namespace game {

class PlayfabCloudSave {
public:
    static constexpr std::string_view cloudSaveName = "Cloud Save";
    static constexpr std::string_view cloudSaveDeleteBackup = "Deleted Save Backup";

    // False for an absent record (nothing sent); else the backend's answer.
    static engine::Task<bool> SaveFileToCloud(const SaveFileModel* saveFileModel);
    // Nobody waits: an error goes to the engine log as an Exception record.
    static void SaveFileToCloudNoWait(const SaveFileModel* saveFileModel);
    // Completes whatever the backend answers; fails when not connected.
    static engine::Task<void> SaveDeletedSaveBackup(const SaveFileModel& saveFileModel);
};

} // namespace game
