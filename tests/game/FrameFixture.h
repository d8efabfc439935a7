#pragma once

// The frame's test harness: the save store in the test's data folder with a
// cheap key derivation, the three scenes registered, and a backend writer
// that records every upload when a test logs in.

#include "support/EngineFixture.h"

#include "engine/async/Task.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneManager.h"
#include "game/base/PoolExtensions.h"
#include "game/frame/CanvasController.h"
#include "game/frame/FrameScenes.h"
#include "game/frame/GameController.h"
#include "game/frame/LoadingScene.h"
#include "game/frame/SceneController.h"
#include "game/frame/services/FirebaseController.h"
#include "game/frame/services/PlayFabLogging.h"
#include "game/frame/services/PlayFabLogin.h"
#include "game/frame/services/PlayFabPlayerData.h"
#include "game/frame/services/PlayfabIntegrationController.h"
#include "game/frame/services/ReviewController.h"
#include "game/save/SaveGameController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ticks::test {

inline StaticReset frameResets{[] {
    game::SaveGameController::ResetForTests();
    game::GameController::ResetForTests();
    game::CanvasController::ResetForTests();
    game::LoadingScene::ResetForTests();
    game::PlayFabLogin::ResetForTests();
    game::PlayFabLogging::ResetForTests();
    game::PlayFabPlayerData::ResetForTests();
    game::PlayfabIntegrationController::ResetForTests();
    game::FirebaseController::ResetForTests();
    game::ReviewController::ResetForTests();
    game::PoolExtensions::ResetForTests();
}};

class FrameFixture : public EngineFixture {
public:
    static constexpr std::uint32_t kTestIterations = 1000;

    void SetUp() override {
        EngineFixture::SetUp();
        ConfigureStore("test-save-password");
        mixer = std::make_shared<engine::AudioMixer>();
        game::FrameSceneSetup setup;
        setup.mixer = mixer;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->samples.assign(4410, 0.0f);
        setup.music = clip;
        game::FrameScenes::Register(std::move(setup));
    }

    void ConfigureStore(std::string password) {
        game::SaveStoreSettings settings;
        settings.dataDir = dataDir();
        settings.password = std::move(password);
        settings.iterations = kTestIterations;
        game::SaveGameController::Configure(std::move(settings));
    }

    // Logs in and records every player-data write; the backend answers `accept`.
    void ConnectBackend(bool accept = true) {
        game::PlayFabLogin::SetEntityId("test-entity");
        game::PlayFabPlayerData::SetWriter([this, accept](game::PlayFabPlayerData::TitleData data) {
            uploads.push_back(std::move(data));
            return engine::Task<bool>::FromResult(accept);
        });
    }

    std::size_t UploadsOf(std::string_view key) const {
        std::size_t n = 0;
        for (const auto& upload : uploads) n += upload.count(std::string(key));
        return n;
    }

    // Loads the main scene now (the record must exist) and runs its first frame.
    void OpenMainScene() {
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        engine().FlushDeferred();
        StepFrames(1);
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<game::PlayFabPlayerData::TitleData> uploads;
};

} // namespace ticks::test
