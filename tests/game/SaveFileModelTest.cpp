/*
 * Pins the JSON text of default-built save records, so a changed default, a renamed field or a
 * moved one fails a test. Expected texts are written by hand with a ZERO mark, expanded by
 * WithZeros, stripped of layout by Compact, and compared as strings with what LocalSaveFormat
 * produces. The first test takes the whole record; the second takes the records that an empty map
 * or a null hides from it.
 */
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveFileModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::LocalSaveFormat;
using game::OrderedJson;

// The local form names every field with its value, in stored order, so one
// text pins the whole new record.
std::string Compact(const char* text) { return OrderedJson::parse(text).dump(); }

constexpr const char* kZero = R"({"mag":0.0,"layerStorage":4611686018427387904})";

// Swaps the bare word ZERO for the text of kZero before parsing, since the mark is not valid JSON.
// The search restarts at the front after a replacement and ends because kZero itself holds no
// capital ZERO; a text that did would loop forever. JSON structure is ignored, so a field name
// containing ZERO would be broken too.
std::string WithZeros(std::string text) {
    for (std::size_t at = text.find("ZERO"); at != std::string::npos; at = text.find("ZERO"))
        text.replace(at, 4, kZero);
    return text;
}

TEST(SaveFileModelTest, NewRecordHasEveryFieldInOrderWithItsStartingValue) {
    // Number spelling counts: 0.0 and 0 dump differently, so a float field written as an integer
    // fails. Starting values other than zero or false include 100 gems, day 1 and a PercentBuying
    // of 3.
    const std::string expected = WithZeros(R"({
        "Version": null,
        "LastTimePlayed": {"ticks": 0, "kind": 0},
        "DateStarted": {"ticks": 0, "kind": 0},
        "TotalTimePlayed": 0.0,
        "AskedToCreateAccount": false,
        "Consent": null,
        "SoundVolume": 0.0,
        "MusicVolume": 0.0,
        "KeepScreenAwake": false,
        "HasLoggedIntoGooglePlay": false,
        "HasLeftReview": false,
        "BatterySaver": false,
        "HideParticles": false,
        "TutorialModel": {"TutorialFinished": false},
        "AdDataModel": {"TimeForRandomAd": 0.0, "NextTimeToShowDailyReward": {"ticks": 0, "kind": 0},
                        "SelectedAdType": 0},
        "FirebaseData": {"TimesDelayed": 0.0, "HasWrittenRemoteConfig": false,
                         "RemoteConfig_UnlockAllAfterTutorial": false, "RemoteConfig_SkipTutorial": false,
                         "DontAskNotificationsAgain": false},
        "PlayerDailyReward": {"CurrentDay": 1, "NextCheckTime": 0},
        "HasSetNameOnce": false,
        "AutoPlaySet": false,
        "Resources": {"Gems": 100.0, "Gold": 0.0,
                      "Ticks": {"mag": 5.0, "layerStorage": 9223372036854775808},
                      "Gears": ZERO, "EnhancementOrb": ZERO},
        "AutoBuyers": {},
        "PrestigeModel": {"TimesPrestiged": ZERO, "CurrentPrestigeItems": ZERO, "CurrentPrestigePoints": ZERO,
                          "PrestigeGearLevel": ZERO, "PrestigeGearUpgradeCostLevel": ZERO},
        "LastSelectedAutoBuyer": "00000000-0000-0000-0000-000000000000",
        "PercentBuying": 3,
        "Stats": {"TotalTicksEver": ZERO, "TotalPrestigePointsEver": ZERO},
        "ItemDataModel": {"ItemsOwned": {}, "ItemsBoughtThisPrestigeWithAutobuyers": 0.0,
                          "ItemsBoughtThisPrestigeWithGems": 0.0, "ItemsBoughtEver": 0.0,
                          "SelectedAutoBuyer": "00000000-0000-0000-0000-000000000000",
                          "HalfPriceBought": false, "ChangeAutoBought": false, "NeverBoughtItem": true},
        "ExchangeModel": {"EnhancementOrbsBought": 0.0, "GemsBought": 0.0},
        "ShowBetaNotice": true
    })");
    EXPECT_EQ(LocalSaveFormat::ToJson(game::SaveFileModel{}).dump(), Compact(expected.c_str()));
}

TEST(SaveFileModelTest, NewNestedRecordsOfTheMapsAndConsentStartAsDocumented) {
    // A new record has no autobuyers, so these defaults show up once a map entry is created, or
    // read with fields missing. The three Enabled flags start true.
    const std::string autoBuyer = WithZeros(R"({
        "Level": ZERO, "PowerLevel": ZERO, "MultiLevel": ZERO, "GearLevel": ZERO, "PrestigLevel": ZERO,
        "EnhancementBaseProductionLevel": ZERO, "EnhancementPowerCostLevel": ZERO,
        "EnhancementCostCostLevel": ZERO, "EnhancementGearUpgradeCost": ZERO,
        "AutomateAutobuyLevelBuyLevel": ZERO, "AutomateAutobuyPowerLevelBuyLevel": ZERO,
        "AutomateAutobuyGearLevelBuyLevel": ZERO,
        "AutomateAutobuyLevelBuyEnabled": true, "AutomateAutobuyPowerLevelBuyEnabled": true,
        "AutomateAutobuyGearLevelBuyEnabled": true
    })");
    EXPECT_EQ(LocalSaveFormat::Codec::Write(game::AutoBuyerModel{}).dump(), Compact(autoBuyer.c_str()));

    const std::string item = WithZeros(R"({"AmountOwned": ZERO, "ItemLevel": 0, "TimeLeft": 0.0})");
    EXPECT_EQ(LocalSaveFormat::Codec::Write(game::OwnedItemModel{}).dump(), Compact(item.c_str()));

    // Null descriptions are unset, which the format keeps apart from an empty string.
    EXPECT_EQ(LocalSaveFormat::Codec::Write(game::ConsentModel{}).dump(),
              Compact(R"({"ConsentFinished": false, "AdmobConsent": false, "FireBaseConsent": false,
                          "ConsentDescription": null, "ConsentFooter": null, "AdMobConsentDescription": null,
                          "FireBaseConsentDescription": null, "EngineAnalyticsConsentDescription": null})"));
}

} // namespace
