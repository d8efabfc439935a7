/*
 * Gives settings tests their common ground: a fresh backend for each test, and helpers that open
 * the window, log in, and read or plant cloud data. The expected order is StartScreen() and then
 * OpenSettings(), which presses the header button and so needs the screen to exist. Helpers that
 * look into the backend drain outstanding work first, so a request made just before is already
 * counted. Those that touch cloud data use the current player id and therefore belong after
 * LogIn().
 */
#pragma once

// The main screen with the settings installed, a game pointed at an
// in-process backend, and the clipboard and link opener recorded.

#include "screens/ScreensFixture.h"
#include "support/OnlineBackend.h"

#include "engine/app/Clipboard.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/save/SaveGameController.h"
#include "screens/frame/MainScreen.h"
#include "services/settings/SettingsPrefab.h"
#include "services/settings/SettingsScreens.h"
#include "services/settings/SettingsTextController.h"
#include "services/toast/InGameNotificationController.h"

#include <memory>
#include <optional>
#include <string>

namespace ticks::test {

// Login, connection and event listeners are static, so a player or listener from one test would
// otherwise reach the next.
inline StaticReset settingsResets{[] {
    game::SettingsPrefab::ResetForTests();
    game::SettingsEvents::ResetForTests();
    game::MessageEventsController::ResetForTests();
    game::PlayFabLogin::ResetForTests();
    game::PlayfabCloudSave::ResetForTests();
    game::PlayFabConnection::ResetForTests();
}};

class SettingsFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        online = std::make_unique<OnlineBackend>();
        game::SettingsPrefab::SetPlatform(clipboard, opener);
    }
    void TearDown() override {
        // Undoes SetUp() in reverse: the backend goes before the base fixture's own teardown.
        online.reset();
        ScreensFixture::TearDown();
    }

    // A popup the settings open that these tests only see spawned.
    static const engine::PoolTemplate& Stand(const char* name) {
        // SettingsPopups keeps plain pointers to these templates, so they live until the process
        // ends. Holding each through a unique_ptr keeps its address fixed when the vector grows.
        // `name` is captured as a bare pointer, so pass a string literal.
        static std::vector<std::unique_ptr<engine::PoolTemplate>> made;
        made.push_back(std::make_unique<engine::PoolTemplate>(engine::PoolTemplate::Make(
            name, [name](engine::GameObject* parent) -> engine::GameObject& {
                return engine::GameObject::CreateUI(name, parent);
            })));
        return *made.back();
    }
    static game::SettingsPopups AllPopups() {
        game::SettingsPopups popups;
        popups.loadCloudSave = &game::LoadCloudSavePopupTemplate();
        popups.fullReset = &game::FullResetPopupTemplate();
        popups.loginToAccount = &Stand("LoginStand");
        popups.leaderBoardSelect = &Stand("BoardsStand");
        popups.changeNameRequest = &Stand("NameStand");
        popups.deleteAccount = &Stand("DeleteStand");
        return popups;
    }

    // The main screen and the economy, the settings not yet opened.
    void StartScreen(game::SettingsPopups popups = AllPopups()) {
        BuildInScene([popups](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallSettings(scene, popups);
        });
        StartEconomy();
    }
    game::SettingsPrefab& OpenSettings() {
        Click("HeaderPrefab/SettingsButton");
        StepFrames(1);
        return Find<game::SettingsPrefab>("SettingsPrefab");
    }
    static bool Shown(engine::Button* button) { return button->gameObject().activeInHierarchy(); }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // without a login.
    void LogIn() { ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login())); }

    int Calls(const std::string& operation) {
        OnlineBackend::Drain();
        return online->server.controls().CallCount(operation);
    }
    // A missing key gives nullopt, which keeps it apart from a record stored with an empty value.
    std::optional<std::string> Stored(const std::string& key) {
        OnlineBackend::Drain();
        const auto data = online->StoredData(game::PlayFabLogin::playfabId());
        const auto found = data.records.find(key);
        if (found == data.records.end()) return std::nullopt;
        return found->second.value;
    }
    // Puts the copy straight into the server's storage, as if it had been saved earlier, without
    // the game sending anything.
    void StoreCloudCopy(const game::SaveFileModel& record) {
        backend::UserDataWrite write;
        write.changes[std::string(game::PlayfabCloudSave::cloudSaveName)] =
            game::JsonSerializationFunctions::Serialize(record);
        online->server.storage().WriteUserData(game::PlayFabLogin::playfabId(), write, backend::UserDataLimits{100},
                                               online->server.clock.load());
    }
    // Frames until the backend answered what the game asked.
    void Settle(int frames = 3) {
        // Draining comes first so that the frame can act on the answer. A request made in that
        // frame is drained in the next round, so three rounds carry a chain of three requests.
        for (int i = 0; i < frames; ++i) {
            OnlineBackend::Drain();
            StepFrames(1);
        }
    }

    std::shared_ptr<engine::HeadlessClipboard> clipboard = std::make_shared<engine::HeadlessClipboard>();
    std::shared_ptr<engine::HeadlessUrlOpener> opener = std::make_shared<engine::HeadlessUrlOpener>();
    std::unique_ptr<OnlineBackend> online;
};

} // namespace ticks::test
