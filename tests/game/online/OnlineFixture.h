#pragma once

// The game's backend modules against an in-process ticks-backend: a fresh
// backend per test, the device "device-1", the login object in a scene of
// its own, and the statics of every backend module reset around each test.

#include "support/EngineFixture.h"
#include "support/OnlineBackend.h"

#include "engine/core/GameObject.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabEventController.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"
#include "game/online/PlayFabPlayerData.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/online/PlayfabIntegrationController.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

namespace ticks::test {

inline StaticReset onlineResets{[] {
    game::PlayFabLogin::ResetForTests();
    game::PlayFabLogging::ResetForTests();
    game::PlayfabCloudSave::ResetForTests();
    game::PlayFabConnection::ResetForTests();
    game::PlayFabEventController::ResetForTests();
    game::PlayfabIntegrationController::ResetForTests();
    game::LeaderBoardFunctions::ResetForTests();
    game::SaveGameController::ResetForTests();
}};

class OnlineFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        online = std::make_unique<OnlineBackend>(Settings());
    }
    void TearDown() override {
        online.reset();
        EngineFixture::TearDown();
    }
    virtual backend::ServerSettings Settings() { return {}; }

    // The connect sequence of the loading scene, on a login object of its own.
    game::PlayfabConnectionStateEnum Connect() {
        if (game::PlayfabIntegrationController::Instance() == nullptr) {
            BuildScene("Login", [](engine::Scene&) {
                engine::GameObject::Create("Login").AddComponent<game::PlayfabIntegrationController>();
            });
        }
        return OnlineBackend::Await(game::PlayfabIntegrationController::Instance()->StartAndConnect());
    }

    int Calls(const std::string& operation) {
        OnlineBackend::Drain();
        return online->server.controls().CallCount(operation);
    }
    void FailNext(const std::string& operation) {
        online->server.controls().FailNext(operation, backend::ScriptedError{});
    }

    // A player's stored value of the key, absent when it has none.
    std::optional<std::string> Stored(const std::string& key, std::string playFabId = {}) {
        OnlineBackend::Drain();
        if (playFabId.empty()) playFabId = game::PlayFabLogin::playfabId();
        const auto data = online->StoredData(playFabId);
        const auto found = data.records.find(key);
        if (found == data.records.end()) return std::nullopt;
        return found->second.value;
    }
    void Store(const std::string& playFabId, const std::string& key, const std::string& value) {
        backend::UserDataWrite write;
        write.changes[key] = value;
        online->server.storage().WriteUserData(playFabId, write, backend::UserDataLimits{100},
                                               online->server.clock.load());
    }

    // The error's message; empty when the task did not fail.
    template <class T>
    static std::string FailureOf(const engine::Task<T>& task) {
        OnlineBackend::Settle(task);
        const std::exception_ptr error = task.Error();
        if (!error) return {};
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    static game::LogModel Record(const std::string& message) {
        game::LogModel record;
        record.Message = message;
        record.Type = 0;
        record.LogTypeName = "Error";
        return record;
    }

    std::unique_ptr<OnlineBackend> online;
};

} // namespace ticks::test
