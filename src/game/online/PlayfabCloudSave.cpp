#include "game/online/PlayfabCloudSave.h"

#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabLogging.h"

#include <exception>
#include <string>

namespace game {

namespace {

struct CloudSaveState {
    bool accountCopyProtected = false;
    bool uploadsStopped = false;
};
CloudSaveState& State() {
    static CloudSaveState state;
    return state;
}

PlayFabPlayerData::TitleData OneKey(std::string_view key, const SaveFileModel& record) {
    return {{std::string(key), JsonSerializationFunctions::Serialize(record)}};
}

// The account's stored copy has more play behind it than the record: it
// must not be overwritten before the player chose. A copy that cannot be
// read protects nothing.
engine::Task<bool> AccountCopyIsAhead(float localTimePlayed) {
    const auto data = co_await PlayfabCloudSave::LoadCloudSaveData();
    const auto found = data.find(std::string(PlayfabCloudSave::cloudSaveName));
    if (found == data.end()) co_return false;
    try {
        const auto stored = JsonSerializationFunctions::Deserialize<SaveFileModel>(found->second);
        co_return stored.TotalTimePlayed > localTimePlayed;
    } catch (const std::exception&) {
        co_return false;
    }
}

} // namespace

engine::Task<bool> PlayfabCloudSave::SaveFileToCloud(const SaveFileModel* saveFileModel) {
    if (saveFileModel == nullptr || State().uploadsStopped) co_return false;
    // Serialised here, before the first suspension: the caller may change or
    // replace the record as soon as this returns.
    PlayFabPlayerData::TitleData data = OneKey(cloudSaveName, *saveFileModel);
    if (State().accountCopyProtected) {
        const float timePlayed = saveFileModel->TotalTimePlayed;
        if (co_await AccountCopyIsAhead(timePlayed)) co_return false;
        // Nothing newer to lose: later copies go as usual.
        State().accountCopyProtected = false;
    }
    if (State().uploadsStopped) co_return false;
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

engine::Task<PlayFabPlayerData::TitleData> PlayfabCloudSave::LoadCloudSaveData() {
    std::vector<std::string> keys{std::string(cloudSaveName)};
    co_return co_await PlayFabPlayerData::GetPlayerTitleData(std::move(keys));
}

engine::Task<std::optional<SaveFileModel>> PlayfabCloudSave::GetCloudSave() {
    const auto data = co_await LoadCloudSaveData();
    const auto found = data.find(std::string(cloudSaveName));
    if (found == data.end()) {
        PlayFabLogging::SaveToLocalLogNoStack("Save file was null", engine::LogType::Error);
        co_return std::nullopt;
    }
    try {
        co_return JsonSerializationFunctions::Deserialize<SaveFileModel>(found->second);
    } catch (const std::exception& error) {
        PlayFabLogging::SaveToLocalLog("GetCloudSave", error.what(), engine::LogType::Exception);
        co_return std::nullopt;
    }
}

void PlayfabCloudSave::ProtectAccountCopy() { State().accountCopyProtected = true; }
void PlayfabCloudSave::PlayerChoseCopy() { State().accountCopyProtected = false; }
bool PlayfabCloudSave::AccountCopyProtected() { return State().accountCopyProtected; }
void PlayfabCloudSave::StopUploads() { State().uploadsStopped = true; }
bool PlayfabCloudSave::UploadsStopped() { return State().uploadsStopped; }
void PlayfabCloudSave::ResetForTests() { State() = {}; }

} // namespace game
