#pragma once

// SaveFileModel: the whole persisted state of one player. The field order is
// the stored order of both persisted forms, and the names are the stored
// names, so neither may change. Members whose type shares their name are
// declared with the qualified type.
//
// A new record is what the member initialisers give; the save loader then
// stamps the times and the offer timers.

#include "game/helpers/Guid.h"
#include "game/save/AdDataModel.h"
#include "game/save/AutoBuyerModel.h"
#include "game/save/BuyAmountPercent.h"
#include "game/save/ConsentModel.h"
#include "game/save/DateTime.h"
#include "game/save/ExchangeModel.h"
#include "game/save/FirebaseDataModel.h"
#include "game/save/ItemDataModel.h"
#include "game/save/PlayerDailyReward.h"
#include "game/save/PrestigeModel.h"
#include "game/save/ResourcesModel.h"
#include "game/save/StatsModel.h"
#include "game/save/TutorialModel.h"

#include <map>
#include <optional>
#include <string>

namespace game {

struct SaveFileModel {
    std::optional<std::string> Version;
    DateTime LastTimePlayed;
    DateTime DateStarted;
    // Stored as a float; whoever adds frame times to it keeps the running sum
    // in a double, or it stops growing after about six days of play.
    float TotalTimePlayed = 0.0f;
    bool AskedToCreateAccount = false;
    std::optional<ConsentModel> Consent;
    float SoundVolume = 0.0f;
    float MusicVolume = 0.0f;
    bool KeepScreenAwake = false;
    bool HasLoggedIntoGooglePlay = false;
    bool HasLeftReview = false;
    bool BatterySaver = false;
    bool HideParticles = false;
    game::TutorialModel TutorialModel;
    game::AdDataModel AdDataModel;
    FirebaseDataModel FirebaseData;
    game::PlayerDailyReward PlayerDailyReward;
    bool HasSetNameOnce = false;
    bool AutoPlaySet = false;
    ResourcesModel Resources;
    std::map<Guid, AutoBuyerModel> AutoBuyers;
    game::PrestigeModel PrestigeModel;
    Guid LastSelectedAutoBuyer;
    BuyAmountPercent PercentBuying = BuyAmountPercent::Hundred;
    StatsModel Stats;
    game::ItemDataModel ItemDataModel;
    game::ExchangeModel ExchangeModel;
    bool ShowBetaNotice = true;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("Version", self.Version);
        visit("LastTimePlayed", self.LastTimePlayed);
        visit("DateStarted", self.DateStarted);
        visit("TotalTimePlayed", self.TotalTimePlayed);
        visit("AskedToCreateAccount", self.AskedToCreateAccount);
        visit("Consent", self.Consent);
        visit("SoundVolume", self.SoundVolume);
        visit("MusicVolume", self.MusicVolume);
        visit("KeepScreenAwake", self.KeepScreenAwake);
        visit("HasLoggedIntoGooglePlay", self.HasLoggedIntoGooglePlay);
        visit("HasLeftReview", self.HasLeftReview);
        visit("BatterySaver", self.BatterySaver);
        visit("HideParticles", self.HideParticles);
        visit("TutorialModel", self.TutorialModel);
        visit("AdDataModel", self.AdDataModel);
        visit("FirebaseData", self.FirebaseData);
        visit("PlayerDailyReward", self.PlayerDailyReward);
        visit("HasSetNameOnce", self.HasSetNameOnce);
        visit("AutoPlaySet", self.AutoPlaySet);
        visit("Resources", self.Resources);
        visit("AutoBuyers", self.AutoBuyers);
        visit("PrestigeModel", self.PrestigeModel);
        visit("LastSelectedAutoBuyer", self.LastSelectedAutoBuyer);
        visit("PercentBuying", self.PercentBuying);
        visit("Stats", self.Stats);
        visit("ItemDataModel", self.ItemDataModel);
        visit("ExchangeModel", self.ExchangeModel);
        visit("ShowBetaNotice", self.ShowBetaNotice);
    }
};

} // namespace game
