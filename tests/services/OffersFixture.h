/*
 * Prepares a game with offers in a fixed order: SetUp creates the backend and fills `content`,
 * StartOffers puts the client, the record and the scene in place, and FinishSetup steps past the
 * asynchronous set-up. A test changes `content` before StartOffers, which takes a copy, and logs
 * in before it when the server's time matters. From then on the tests read the controller and the
 * save record through the short helpers.
 */
#pragma once

// The main screen with the offers installed from a content of the test's
// own, an advertising client whose answer the test picks, and a game pointed
// at an in-process backend (the daily offer reads the server's clock).

#include "screens/ScreensFixture.h"
#include "support/OnlineBackend.h"

#include "engine/core/GameObject.h"
#include "game/currency/GemController.h"
#include "game/frame/GameController.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"
#include "game/save/SaveGameController.h"
#include "platform/ads/AdClient.h"
#include "screens/frame/MainScreen.h"
#include "services/offers/AdController.h"
#include "services/offers/AdEvents.h"
#include "services/offers/AdPrefabSpawner.h"
#include "services/offers/AdTextController.h"
#include "services/offers/AdmobFunctions.h"
#include "services/offers/DailyAdRewardController.h"
#include "services/offers/OfferContent.h"
#include "services/offers/OfferScreens.h"
#include "services/offers/OfferWidgets.h"

#include <memory>

namespace ticks::test {

// Declared inline so that every test source including this header shares one object instead of
// defining its own.
inline StaticReset offerResets{[] {
    game::AdController::ResetForTests();
    game::AdEvents::ResetForTests();
    game::AdmobFunctions::ResetForTests();
    game::AdTextController::ResetForTests();
    game::OfferContent::SetCurrent(nullptr);
    game::Singleton<game::AdPrefabSpawner>::ResetForTests();
    game::PlayFabLogin::ResetForTests();
    game::PlayFabConnection::ResetForTests();
}};

class OffersFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        online = std::make_unique<OnlineBackend>();
        // The tests expect these amounts literally: a timer restarted at 600 s, "+10" and "+25"
        // gems, and 300 s shown as "+5m:0s".
        content.data.TimeBetweenRandomAds = 600.0f;
        content.data.GemPerAd = 10;
        content.data.DailyGemReward = 25;
        content.data.TimeSkipSeconds = 300;
        content.controller.TestModeEnabled = true;
        content.controller.randomGemRewardId = "random-gems";
        content.controller.dailyRewardId = "daily-gems";
        content.controller.timeSkipReward = "time-skip";
    }
    void TearDown() override {
        online.reset();
        ScreensFixture::TearDown();
    }

    // The main scene with the offers, from `record` (a new one by default,
    // with the random timer far off so no roll comes unasked).
    void StartOffers(game::SaveFileModel record = Record(),
                     platform::ScriptedAdClient::Mode mode = platform::ScriptedAdClient::Mode::CompleteAtOnce) {
        // Client and record go in before the scene is built, so the offers start on this test's
        // own and not on leftovers.
        client = std::make_shared<platform::ScriptedAdClient>(mode);
        game::AdmobFunctions::SetClient(client);
        game::SaveGameController::SetSaveFile(std::move(record));
        // The builder holds its own copy, so changing `content` after this call does not reach the
        // installed offers.
        const game::OfferContent offers = content;
        BuildInScene([offers](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallOffers(scene, offers);
        });
        StartEconomy();
    }
    static game::SaveFileModel Record() {
        game::SaveFileModel record = NewRecord();
        record.AdDataModel.TimeForRandomAd = 10000.0f;
        // A day ahead, so the daily offer is not due either unless a test moves it.
        record.AdDataModel.NextTimeToShowDailyReward = game::DateTime::UtcNow().AddTicks(game::DateTime::TicksPerDay);
        return record;
    }
    // Past the client's answer and the set-up's 750 ms.
    void FinishSetup() { StepSeconds(1.0); }

    // Dereferences the instance, so it is usable only once StartOffers has built the scene.
    static game::AdController& Controller() { return *game::AdController::Instance(); }
    // Looks up the record in use on each call; a kept reference would be out of date after
    // SetSaveFile.
    static game::AdDataModel& Model() { return game::SaveGameController::AdDataModel(); }
    // The widget has to exist, shown or hidden, since the result of the search is dereferenced.
    static bool Shown(std::string_view widget) { return FindObject(widget)->activeInHierarchy(); }
    static void Watch(std::string_view widget) { Click(std::string(widget) + "/WatchButton"); }

    void LogIn() { ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login())); }
    // The backend's clock counts whole seconds, so an offset of a single tick from it lies exactly
    // on one side of the server's time.
    game::DateTime ServerNow() const {
        return game::DateTime::FromUtc(std::chrono::system_clock::from_time_t(online->server.clock.load()));
    }

    game::OfferContent content;
    std::shared_ptr<platform::ScriptedAdClient> client;
    std::unique_ptr<OnlineBackend> online;
};

}  // namespace ticks::test
