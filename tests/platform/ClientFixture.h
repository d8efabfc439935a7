#pragma once

// What the client's tests share: waiting on the main-thread dispatcher, a
// canned login, and a fixture holding a canned backend and a client of it.

#include "CannedBackend.h"

#include "engine/core/MainThreadDispatcher.h"
#include "platform/backend/BackendClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace ticks::test {

// Only a hang guard: every wait ends on its condition long before.
inline constexpr auto kHangGuard = std::chrono::seconds(30);

template <class Done>
bool WaitFor(Done done, bool pump) {
    const auto until = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        if (pump) engine::MainThreadDispatcher::Run();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
template <class Done>
bool PumpUntil(Done done) { return WaitFor(done, true); }

// Makes the call and runs the dispatcher until its answer, the result or
// the error, has been delivered.
template <class Result, class Request>
std::variant<std::monostate, Result, platform::BackendError> Await(
    platform::BackendClient& client,
    void (platform::BackendClient::*operation)(const Request&, platform::ResultCallback<Result>, platform::ErrorCallback),
    const Request& request) {
    std::variant<std::monostate, Result, platform::BackendError> answer;
    (client.*operation)(request, [&](const Result& result) { answer = result; },
                        [&](const platform::BackendError& error) { answer = error; });
    EXPECT_TRUE(PumpUntil([&] { return answer.index() != 0; })) << "no answer";
    return answer;
}

inline constexpr const char* kLoginAnswer = R"({
  "SessionTicket": "TICKET-1", "PlayFabId": "P1", "NewlyCreated": true, "SomethingNew": [1, 2],
  "LastLoginTime": "2026-12-27T10:00:00Z",
  "EntityToken": {"Entity": {"Id": "E1", "Type": "title_player_account"}, "EntityToken": "ENTITY-1",
                  "TokenExpiration": "2026-12-28T10:00:00.5Z"},
  "InfoResultPayload": {"PlayerProfile": {"PlayerId": "P1", "Created": "2025-01-02T03:04:05.678Z"}}})";

inline platform::LoginWithCustomIDRequest CustomLogin() {
    platform::LoginWithCustomIDRequest request;
    request.CustomId = "tester";
    request.CreateAccount = true;
    request.InfoRequestParameters = platform::GetPlayerCombinedInfoRequestParams{true, {{true, true}}};
    return request;
}

// A client on a fresh dispatcher, gone before the dispatcher is reset.
class ClientTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MainThreadDispatcher::Reset(); }
    void TearDown() override {
        client.reset();
        engine::MainThreadDispatcher::Reset();
    }

    // Logs in with the given custom id login and waits for the answer.
    platform::LoginResult LogInAs(const platform::LoginWithCustomIDRequest& request) {
        std::optional<platform::LoginResult> result;
        client->LoginWithCustomID(request, [&](const platform::LoginResult& r) { result = r; },
                                  [](const platform::BackendError& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result.value_or(platform::LoginResult{});
    }

    std::optional<platform::BackendClient> client;
};

// A client of a canned backend.
class BackendClientTest : public ClientTest {
protected:
    platform::BackendClient& Connect(std::chrono::milliseconds timeout = platform::kClientTimeout) {
        client.emplace(platform::BackendSettings{backend.url(), "TITLE", timeout});
        return *client;
    }

    // Logs in with the custom id, answered with kLoginAnswer unless `answer`
    // says otherwise.
    platform::LoginResult LogIn(const std::string& answer = kLoginAnswer) {
        backend.Answer("LoginWithCustomID", 200, Ok(answer));
        return LogInAs(CustomLogin());
    }

    CannedBackend backend;
};

} // namespace ticks::test
