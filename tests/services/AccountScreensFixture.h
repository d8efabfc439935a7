#pragma once

// The account popups against an in-process backend: the economy's main scene
// (for the popup safe area), the device "device-1" logged in, and helpers
// that type into fields and let every request the popups made be answered.

#include "screens/ScreensFixture.h"

#include "engine/ui/InputField.h"
#include "game/base/PoolExtensions.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabEventController.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayfabCloudSave.h"
#include "services/accounts/AccountScreens.h"
#include "services/settings/SettingsTextController.h"

#include <memory>
#include <string>
#include <string_view>

namespace ticks::test {

inline StaticReset accountScreenResets{[] {
    game::SettingsEvents::ResetForTests();
    game::PlayFabEventController::ResetForTests();
    game::LeaderBoardFunctions::ResetForTests();
}};

class AccountScreensFixture : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        accountCreated = game::SettingsEvents::AccountCreated().Add([this] { ++accountCreatedRaised; });
    }
    void TearDown() override {
        game::SettingsEvents::AccountCreated().Remove(accountCreated);
        online.reset();
        ScreensFixture::TearDown();
    }

    // The main scene, logged in by device to a backend of `settings`.
    void StartOnline(backend::ServerSettings settings = {}) {
        StartEconomy();
        online = std::make_unique<OnlineBackend>(std::move(settings));
        ASSERT_TRUE(OnlineBackend::Await(game::PlayFabLogin::Login()));
    }

    static engine::GameObject& Open(const engine::PoolTemplate& tmpl) {
        return game::PoolExtensions::SpawnHere(tmpl);
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* object = FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // Types `text` over the field's text, as the player's edit would.
    static void Type(std::string_view path, std::string_view text) {
        Find<engine::InputField>(path).SetText(text);
    }
    static std::string FieldText(std::string_view path) { return Find<engine::InputField>(path).text(); }

    // Every request the popups made answered, and the popups' handling run.
    static void Answer() { OnlineBackend::Drain(); }

    int CallCount(const std::string& operation) {
        OnlineBackend::Drain();
        return online->server.controls().CallCount(operation);
    }
    void FailNext(const std::string& operation) {
        online->server.controls().FailNext(operation, backend::ScriptedError{});
    }

    int accountCreatedRaised = 0;

private:
    engine::Subscription accountCreated;
};

} // namespace ticks::test
