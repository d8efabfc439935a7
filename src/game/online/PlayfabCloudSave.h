#pragma once

// PlayfabCloudSave: the copy of the save record in the player's backend data.
// Each write turns the record into its cloud JSON at the call, before
// anything is awaited, so the copy is the record as it stood then.
//
// Two guards keep a copy from overwriting what it must not:
//   - after an e-mail login, the account may hold a copy made on another
//     device. Until the player has chosen (loaded it, or kept the local
//     record), a copy is sent only when the account's stored copy has no
//     more play time than the record being sent; otherwise the stored copy
//     stays and the write answers false.
//   - after the account was deleted, nothing is sent again in this run.

#include "engine/async/Task.h"
#include "game/online/PlayFabPlayerData.h"
#include "game/save/SaveFileModel.h"

#include <optional>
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
    // The stored copy's key, as read.
    static engine::Task<PlayFabPlayerData::TitleData> LoadCloudSaveData();
    // The stored copy; absent (and logged) when there is none or it cannot
    // be read.
    static engine::Task<std::optional<SaveFileModel>> GetCloudSave();

    // Set by an e-mail login: the account's own copy is protected until the
    // player chose.
    static void ProtectAccountCopy();
    // The player chose (loaded the account's copy or kept the local record).
    static void PlayerChoseCopy();
    static bool AccountCopyProtected();
    // Set once the account is deleted: no copy is sent again in this run.
    static void StopUploads();
    static bool UploadsStopped();

    static void ResetForTests();
};

} // namespace game
