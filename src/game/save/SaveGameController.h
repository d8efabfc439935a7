#pragma once

// SaveGameController: the static owner of the one save record of the run and
// the accessors every part of the game reads its section through. Loading,
// saving and the cloud copy join it with the save system; for now it holds
// the record and hands out the live parts.
//
// An accessor used while no record is set throws NoSaveRecordError instead
// of touching nothing.

#include "game/helpers/Guid.h"
#include "game/save/SaveFileModel.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace game {

class NoSaveRecordError : public std::logic_error {
public:
    NoSaveRecordError() : std::logic_error("SaveGameController: no save record is loaded") {}
};

class SaveGameController {
public:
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

    // Drops the record (tests).
    static void ResetForTests() { UnloadGame(); }
};

} // namespace game
