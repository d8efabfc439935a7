#include "game/save/SaveGameController.h"

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "engine/storage/AppDataFolder.h"
#include "engine/storage/SavePassword.h"
#include "game/base/PoolExtensions.h"
#include "game/frame/SceneController.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/save/EconomyRecordCheck.h"
#include "game/save/LocalSaveFormat.h"
#include "numbers/clock/TimeController.h"

#include <algorithm>
#include <chrono>

namespace game {

namespace {

struct SaveSystemState {
    std::unique_ptr<SaveFileModel> record;
    SaveStoreSettings settings;
    std::unique_ptr<engine::SaveStore> store;
    bool isNewSave = false;
    // Set when an unreadable file could not be moved aside: nothing may be
    // written over it then.
    bool localWritesBlocked = false;
    std::string loadNotice;
};

SaveSystemState& State() {
    static SaveSystemState state;
    return state;
}

engine::SaveStore& Store() {
    if (State().store == nullptr) SaveGameController::Setup();
    return *State().store;
}

std::string Describe(const LocalSaveError& error) {
    if (error.source == LocalSaveError::Source::Store)
        return std::string(engine::StoreErrorName(error.storeError)) + ": " + error.message;
    return std::string(RecordErrorKindName(error.recordError)) + " at '" + error.path + "': " + error.message;
}

void WriteLocal(const SaveFileModel& record) {
    if (State().localWritesBlocked) {
        engine::Log::Error("Not saved: the unreadable save file could not be kept aside, so it is left as it is");
        return;
    }
    const LocalWriteResult written = LocalSaveFormat::WriteLocal(Store(), record);
    if (!written.ok()) engine::Log::Error("Save failed, the file on disk is unchanged: " + Describe(*written.error));
}

// A new record as the loader completes it.
SaveFileModel NewLoaderRecord() {
    SaveFileModel record;
    const DateTime now = DateTime::UtcNow();
    record.AdDataModel.TimeForRandomAd = 120.0f;
    record.AdDataModel.NextTimeToShowDailyReward = now.AddMinutes(2.0);
    record.LastTimePlayed = now;
    record.DateStarted = now;
    return record;
}

bool IsMissingFile(const LocalSaveError& error) {
    return error.source == LocalSaveError::Source::Store && error.storeError == engine::StoreError::FileMissing;
}

void KeepAside(const engine::SetAsideResult& aside, const char* what) {
    if (aside.ok)
        engine::Log::Warning(std::string("The unreadable ") + what + " was kept as " + aside.movedTo.filename().string());
    else
        engine::Log::Error(std::string("The unreadable ") + what + " could not be kept aside: " + aside.error);
}

// There is no readable save file: none at all, or one that cannot be read
// (damaged, another password, a folder or a pipe in its place). An unreadable
// file is never written over; it is moved aside. Then the backup stands in
// for it if it can, and it is written back as the file at once: a run that
// ends before its first save must not leave the next start without a file,
// since that start would begin a new record. With no readable backup either,
// a new record starts; a backup that exists but cannot be read is moved
// aside as well, so that no save of the new record replaces it.
void PlayWithoutTheFile(engine::SaveStore& store, const LocalSaveError& error) {
    SaveSystemState& s = State();
    const bool missing = IsMissingFile(error);
    if (!missing) {
        engine::Log::Error("The save file could not be read (" + Describe(error) + ")");
        const engine::SetAsideResult aside = store.SetAside(LocalSaveFormat::fileName);
        KeepAside(aside, "save file");
        s.localWritesBlocked = !aside.ok;
    }

    LocalLoadResult backup = LocalSaveFormat::ReadLocalBackup(store);
    if (backup.ok()) {
        ClampEconomyRecord(*backup.record);
        SaveGameController::SetSaveFile(std::move(*backup.record));
        s.loadNotice = missing ? SaveGameController::kMissingFileNotice : SaveGameController::kBackupNotice;
        if (!s.localWritesBlocked) {
            const engine::SaveResult restored = store.RestoreBackup(LocalSaveFormat::fileName);
            if (!restored.ok()) engine::Log::Error("The previous save could not be written back: " + restored.message);
        }
        return;
    }

    if (!IsMissingFile(*backup.error)) {
        engine::Log::Error("The backup of the save file could not be read (" + Describe(*backup.error) + ")");
        KeepAside(store.SetAsideBackup(LocalSaveFormat::fileName), "backup of the save file");
        s.loadNotice = SaveGameController::kNewGameNotice;
    } else if (!missing) {
        s.loadNotice = SaveGameController::kNewGameNotice;
    }
    SaveGameController::SetSaveFile(NewLoaderRecord());
    s.isNewSave = true;
}

} // namespace

// ---------------------------------------------------------------------------
// Store

void SaveGameController::Configure(SaveStoreSettings settings) {
    State().settings = std::move(settings);
    State().store.reset();
}

void SaveGameController::Setup() {
    SaveSystemState& s = State();
    const engine::AppDataFolder folder = engine::AppDataFolder::FromSetting(s.settings.dataDir);
    std::string password = engine::ResolveSavePassword(folder, s.settings.password);
    s.store = std::make_unique<engine::SaveStore>(folder, std::move(password), s.settings.iterations);
    // Offline progress measures from the record's last save.
    numbers::TimeController::SetLastTimePlayedSource([] {
        // The clock counts nanoseconds from 1970 and reaches only about 292
        // years either way; a record's date (year 1 in an old record) is held
        // to that range instead of overflowing.
        using Clock = std::chrono::system_clock;
        const auto since = savedGame().LastTimePlayed.ToTimePoint().time_since_epoch();
        const auto limit = std::chrono::duration_cast<DateTime::TickDuration>(Clock::duration::max()) -
                           DateTime::TickDuration(1);
        const auto held = std::clamp(since, -limit, limit);
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(held));
    });
}

engine::SaveStore* SaveGameController::saveFileSettings() { return State().store.get(); }

// ---------------------------------------------------------------------------
// Load and save

void SaveGameController::LoadLocalGame() {
    engine::SaveStore& store = Store();
    LocalLoadResult loaded = LocalSaveFormat::ReadLocal(store);
    if (loaded.ok()) {
        ClampEconomyRecord(*loaded.record);
        SetSaveFile(std::move(*loaded.record));
    } else {
        PlayWithoutTheFile(store, *loaded.error);
    }
    savedGame().Version = std::string(engine::AppInfo::version());
}

void SaveGameController::SaveGame() {
    SaveFileModel& record = savedGame();
    record.LastTimePlayed = DateTime::UtcNow();
    SaveCloudSave();
    WriteLocal(record);
}

void SaveGameController::QuickSave() {
    SaveFileModel& record = savedGame();
    record.LastTimePlayed = DateTime::UtcNow();
    WriteLocal(record);
}

void SaveGameController::WriteLoadedRecord() { WriteLocal(savedGame()); }

void SaveGameController::SaveCloudSave() { PlayfabCloudSave::SaveFileToCloudNoWait(GetSaveFile()); }

void SaveGameController::LoadCloudGame(SaveFileModel record) {
    PoolExtensions::DespawnAll();
    ClampEconomyRecord(record);
    SetSaveFile(std::move(record));
    WriteLocal(savedGame());
    SceneController::LoadMainGameScene();
}

namespace {
engine::Task<void> RunFullReset() {
    // Throws without a backend login: then nothing below runs.
    co_await PlayfabCloudSave::SaveDeletedSaveBackup(SaveGameController::savedGame());
    SaveFileModel fresh;
    fresh.LastTimePlayed = DateTime::UtcNow();
    fresh.Version = std::string(engine::AppInfo::version());
    SaveGameController::LoadCloudGame(std::move(fresh));
}
} // namespace

void SaveGameController::FullReset() {
    // Nobody waits: an error goes to the engine log when the task ends.
    (void)RunFullReset();
}

bool SaveGameController::IsNewSave() { return State().isNewSave; }
const std::string& SaveGameController::LoadNotice() { return State().loadNotice; }
void SaveGameController::ClearLoadNotice() { State().loadNotice.clear(); }

// ---------------------------------------------------------------------------
// Record

void SaveGameController::SetSaveFile(std::unique_ptr<SaveFileModel> record) { State().record = std::move(record); }

SaveFileModel* SaveGameController::GetSaveFile() { return State().record.get(); }

SaveFileModel& SaveGameController::savedGame() {
    SaveFileModel* record = State().record.get();
    if (record == nullptr)
        throw NoSaveRecordError();
    return *record;
}

void SaveGameController::ResetForTests() { State() = SaveSystemState{}; }

} // namespace game
