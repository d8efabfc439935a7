#include "game/frame/services/PlayfabCloudSave.h"

#include "game/frame/services/PlayFabPlayerData.h"
#include "game/json/JsonSerializationFunctions.h"

#include <string>

namespace game {

namespace {
PlayFabPlayerData::TitleData OneKey(std::string_view key, const SaveFileModel& record) {
    return {{std::string(key), JsonSerializationFunctions::Serialize(record)}};
}
} // namespace

engine::Task<bool> PlayfabCloudSave::SaveFileToCloud(const SaveFileModel* saveFileModel) {
    if (saveFileModel == nullptr) co_return false;
    // Serialised here, before the first suspension: the caller may change or
    // replace the record as soon as this returns.
    PlayFabPlayerData::TitleData data = OneKey(cloudSaveName, *saveFileModel);
    co_return co_await PlayFabPlayerData::SetPlayerTitleData(std::move(data));
}

void PlayfabCloudSave::SaveFileToCloudNoWait(const SaveFileModel* saveFileModel) {
    // Dropping the task hands any error to the engine log once it completes.
    (void)SaveFileToCloud(saveFileModel);
}

engine::Task<void> PlayfabCloudSave::SaveDeletedSaveBackup(const SaveFileModel& saveFileModel) {
    PlayFabPlayerData::TitleData data = OneKey(cloudSaveDeleteBackup, saveFileModel);
    (void)co_await PlayFabPlayerData::SetPlayerTitleData(std::move(data));
}

} // namespace game
