#pragma once

// The game online against an in-process ticks-backend: the server of
// BackendFixture, a real backend client speaking HTTP to it, and the game's
// backend modules pointed at both, as the program points them. A test picks
// the device the game runs on (its id decides which player a device login
// reaches) and awaits the game's tasks while the main-thread dispatcher runs.
// Link ticks_backend_core, ticks_game and ticks_test_support to use it.

#include "engine/core/MainThreadDispatcher.h"
#include "game/online/PlayFabConnection.h"
#include "platform/backend/BackendClient.h"
#include "support/BackendFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace ticks::test {

class OnlineBackend {
public:
    static constexpr const char* kTitleId = "T1CK5";

    explicit OnlineBackend(backend::ServerSettings settings = {})
        : server(std::move(settings))
    {
        UseDevice("device-1");
    }
    ~OnlineBackend()
    {
        // Only the game's own client: a newer backend may have taken its place.
        if (game::PlayFabConnection::Client() == client.get()) game::PlayFabConnection::Set(nullptr, nullptr);
    }

    // A new client (a new session) on the device of that id.
    void UseDevice(const std::string& deviceId)
    {
        auto device = std::make_shared<engine::HeadlessDeviceInfo>();
        device->id = deviceId;
        platform::BackendSettings settings;
        settings.baseUrl = baseUrl();
        settings.titleId = kTitleId;
        client = std::make_shared<platform::BackendClient>(std::move(settings));
        game::PlayFabConnection::Set(client, std::move(device));
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(server.port()); }

    // Runs the dispatcher until the task completes; its result or error.
    template <class T>
    static T Await(const engine::Task<T>& task)
    {
        Settle(task);
        return task.Result();
    }
    // Runs the dispatcher until the task completes (or a hang guard ends).
    template <class T>
    static void Settle(const engine::Task<T>& task)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!task.IsCompleted()) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "a backend task did not complete";
                return;
            }
            engine::MainThreadDispatcher::Run();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Sends every request the game made and runs their answers, again
    // until an answer makes no further request: every request the game left
    // without waiting has been answered.
    // The game's client is the one it was last pointed at.
    static void Drain()
    {
        platform::BackendClient* client = game::PlayFabConnection::Client();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            if (client != nullptr && !client->Flush(std::chrono::seconds(30)))
                ADD_FAILURE() << "the backend client did not drain";
            engine::MainThreadDispatcher::Run();
            // A handler just run may have made another request.
            const bool quiet = engine::MainThreadDispatcher::PendingCount() == 0 &&
                               (client == nullptr || client->Flush(std::chrono::milliseconds(0)));
            if (quiet || std::chrono::steady_clock::now() > until) return;
        }
    }

    // The player's stored user data, read straight from the store.
    backend::UserData StoredData(const std::string& playFabId)
    {
        return server.storage().ReadUserData(playFabId, std::nullopt);
    }

    BackendFixture server;
    std::shared_ptr<platform::BackendClient> client;
};

} // namespace ticks::test
