#pragma once

// SaveGameController: the static owner of the one save record of the run, and
// the accessors every part of the game reads its section through. It loads
// the record from the local file or makes a new one before anything else
// runs, writes it back, starts the cloud copy, and replaces it when the
// player loads the cloud copy or resets the game. Main thread only.
//
// A local file that cannot be read (or a folder or pipe in its place) is
// never written over: it is kept aside under a new name. Whenever the file is
// unreadable or missing, a readable backup is played and written back as the
// file before play begins; a new record starts only when nothing readable is
// left, and never replaces a backup or a kept-aside file. The player finds
// LoadNotice() on the main screen whenever the record is not the file's.
//
// An accessor used while no record is set throws NoSaveRecordError instead
// of touching nothing.

#include "engine/storage/SaveFileCipher.h"
#include "engine/storage/SaveStore.h"
#include "game/helpers/Guid.h"
#include "game/save/SaveFileModel.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

class NoSaveRecordError : public std::logic_error {
public:
    NoSaveRecordError() : std::logic_error("SaveGameController: no save record is loaded") {}
};

// Where the local save file lives and how it is sealed. The password is a
// setting, never part of the program: with none given, the one kept in the
// data folder is used (made at the first start).
struct SaveStoreSettings {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> password;
    std::uint32_t iterations = engine::kSaveKeyIterations;
};

class SaveGameController {
public:
    static constexpr std::string_view saveFileName = "QuorvaneStandardSaveFile";

    // Shown on the main screen after a start that found no readable file.
    static constexpr std::string_view kNewGameNotice =
        "Your save file could not be read. It was kept aside and a new game was started.";
    static constexpr std::string_view kBackupNotice =
        "Your save file could not be read. It was kept aside and your previous save was restored.";
    static constexpr std::string_view kMissingFileNotice =
        "Your save file could not be found. Your previous save was restored.";

    // Settings for the next Setup (the program's --data-dir and password).
    static void Configure(SaveStoreSettings settings);
    // Builds the store from the settings; a rebuilt store forgets nothing of
    // the record. Throws when the password can be neither read nor made.
    static void Setup();
    static engine::SaveStore* saveFileSettings();

    // Loads the record from the local file, or from its backup (written back
    // as the file at once), or makes a new one (not written until the first
    // save); stamps the app's version either way.
    static void LoadLocalGame();
    // Stamps the last-played time, starts the cloud copy of the record as it
    // stands now, and writes the local file.
    static void SaveGame();
    // Stamps the last-played time and writes the local file; no cloud copy.
    static void QuickSave();
    // Writes the local file as the record stands: no stamp, no cloud copy.
    // For a quit before the main scene ran the offline catch-up: a stamp
    // then would forfeit the time away.
    static void WriteLoadedRecord();
    static void SaveCloudSave();
    // Makes record the current one, writes it and reloads the main scene.
    static void LoadCloudGame(SaveFileModel record);
    // Uploads the record as the reset backup, then starts over with a new
    // record. Without a backend login nothing changes; the error reaches the
    // engine log. The caller does not wait.
    static void FullReset();

    // True once the loader made a new record in this run; never cleared.
    static bool IsNewSave();
    // Empty unless the loader found the file unreadable or had to fall back
    // on the backup.
    static const std::string& LoadNotice();
    static void ClearLoadNotice();

    // Replaces the record as it is; null unloads it.
    static void SetSaveFile(std::unique_ptr<SaveFileModel> record);
    static void SetSaveFile(SaveFileModel record) { SetSaveFile(std::make_unique<SaveFileModel>(std::move(record))); }
    // The record, or null before one is set.
    static SaveFileModel* GetSaveFile();
    static bool HasSaveFile() { return GetSaveFile() != nullptr; }
    static void UnloadGame() { SetSaveFile(std::unique_ptr<SaveFileModel>()); }
    // The record; NoSaveRecordError when there is none.
    static SaveFileModel& savedGame();

    // Flags and values.
    static bool AutoPlaySet() { return savedGame().AutoPlaySet; }
    static void SetAutoPlaySet(bool value) { savedGame().AutoPlaySet = value; }
    static bool HasLeftReview() { return savedGame().HasLeftReview; }
    static void SetHasLeftReview(bool value) { savedGame().HasLeftReview = value; }
    static bool HasSetNameOnce() { return savedGame().HasSetNameOnce; }
    static void SetHasSetNameOnce(bool value) { savedGame().HasSetNameOnce = value; }
    static bool BatterySaver() { return savedGame().BatterySaver; }
    static void SetBatterySaver(bool value) { savedGame().BatterySaver = value; }
    static bool HideParticles() { return savedGame().HideParticles; }
    static void SetHideParticles(bool value) { savedGame().HideParticles = value; }
    static bool KeepScreenAwake() { return savedGame().KeepScreenAwake; }
    static void SetKeepScreenAwake(bool value) { savedGame().KeepScreenAwake = value; }
    static bool HasLoggedIntoGooglePlay() { return savedGame().HasLoggedIntoGooglePlay; }
    static void SetHasLoggedIntoGooglePlay(bool value) { savedGame().HasLoggedIntoGooglePlay = value; }
    static bool AskedToCreateAccount() { return savedGame().AskedToCreateAccount; }
    static void SetAskedToCreateAccount(bool value) { savedGame().AskedToCreateAccount = value; }
    static bool ShowBetaNotice() { return savedGame().ShowBetaNotice; }
    static void SetShowBetaNotice(bool value) { savedGame().ShowBetaNotice = value; }
    static float SoundVolume() { return savedGame().SoundVolume; }
    static void SetSoundVolume(float value) { savedGame().SoundVolume = value; }
    static float MusicVolume() { return savedGame().MusicVolume; }
    static void SetMusicVolume(float value) { savedGame().MusicVolume = value; }
    static float TotalTimePlayed() { return savedGame().TotalTimePlayed; }
    static void SetTotalTimePlayed(float value) { savedGame().TotalTimePlayed = value; }
    static DateTime LastTimePlayed() { return savedGame().LastTimePlayed; }
    static void SetLastTimePlayed(DateTime value) { savedGame().LastTimePlayed = value; }
    static std::optional<game::ConsentModel>& ConsentModel() { return savedGame().Consent; }
    static void SetConsentModel(std::optional<game::ConsentModel> value) { savedGame().Consent = std::move(value); }
    static Guid LastSelectedAutobuyer() { return savedGame().LastSelectedAutoBuyer; }
    static void SetLastSelectedAutobuyer(Guid value) { savedGame().LastSelectedAutoBuyer = value; }
    static BuyAmountPercent PercentBuying() { return savedGame().PercentBuying; }
    static void SetPercentBuying(BuyAmountPercent value) { savedGame().PercentBuying = value; }

    // Nested records: the live objects.
    static game::TutorialModel& TutorialModel() { return savedGame().TutorialModel; }
    static game::AdDataModel& AdDataModel() { return savedGame().AdDataModel; }
    static game::FirebaseDataModel& FirebaseDataModel() { return savedGame().FirebaseData; }
    static game::PlayerDailyReward& PlayerDailyReward() { return savedGame().PlayerDailyReward; }
    static game::ResourcesModel& ResourcesModel() { return savedGame().Resources; }
    static std::map<Guid, AutoBuyerModel>& AutoBuyers() { return savedGame().AutoBuyers; }
    static game::PrestigeModel& PrestigeModel() { return savedGame().PrestigeModel; }
    static StatsModel& Stats() { return savedGame().Stats; }
    static game::ItemDataModel& ItemDataModel() { return savedGame().ItemDataModel; }
    static game::ExchangeModel& ExchangeModel() { return savedGame().ExchangeModel; }

    // Drops the record, the store, the settings and the run's flags (tests).
    static void ResetForTests();
};

} // namespace game
