#pragma once

// The frame's test harness: the save store in the test's data folder with a
// cheap key derivation, the three scenes registered, and, when a test logs
// in, an in-process backend that keeps every upload.

#include "support/EngineFixture.h"
#include "support/OnlineBackend.h"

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
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayFabPlayerData.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/online/PlayfabIntegrationController.h"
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
    game::PlayfabCloudSave::ResetForTests();
    game::PlayFabConnection::ResetForTests();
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

    // Logs in by device to an in-process backend that takes every write, or,
    // with accept false, refuses every one.
    void ConnectBackend(bool accept = true) {
        backend::ServerSettings settings;
        if (!accept) settings.maxUserDataValueBytes = 1;
        online = std::make_unique<OnlineBackend>(std::move(settings));
        ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    }

    // Player-data writes the backend received so far (each cloud copy is one).
    int Writes() {
        OnlineBackend::Drain();
        return online->server.controls().CallCount("Client/UpdateUserData");
    }
    // The logged-in player's stored value of the key.
    std::optional<std::string> Stored(const std::string& key) {
        OnlineBackend::Drain();
        const auto data = online->StoredData(game::PlayFabLogin::playfabId());
        const auto found = data.records.find(key);
        if (found == data.records.end()) return std::nullopt;
        return found->second.value;
    }

    // Loads the main scene now (the record must exist) and runs its first frame.
    void OpenMainScene() {
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        engine().FlushDeferred();
        StepFrames(1);
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    std::shared_ptr<engine::AudioMixer> mixer;
    std::unique_ptr<OnlineBackend> online;
};

} // namespace ticks::test
