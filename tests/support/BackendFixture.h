#pragma once

// An in-process ticks-backend for tests: the server library on a free
// loopback port over a SQLite file in a temporary folder, a clock the test
// moves by hand, and an HTTP client speaking to it as a game would.
// Link ticks_backend_core and ticks_test_support to use it.

#include "backend/BackendServer.h"
#include "backend/SqliteStorage.h"
#include "support/EngineFixture.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace ticks::test {

class BackendFixture {
public:
    struct Answer {
        int status = 0; // 0: no answer at all
        nlohmann::json body;
    };

    // Low enough to keep a test of e-mail logins fast; the program uses the
    // recommended count.
    static constexpr int kTestPasswordIterations = 1000;

    explicit BackendFixture(backend::ServerSettings settings = {})
        : settings_(std::move(settings))
    {
        settings_.passwordIterations = kTestPasswordIterations;
        settings_.now = [this] { return clock.load(); };
        Open();
    }

    // Stops the server and closes the store, as a stopped program would,
    // then opens both again on the same file.
    void Reopen()
    {
        server_.reset();
        storage_.reset();
        Open();
    }

    backend::SqliteStorage& storage() { return *storage_; }
    const std::filesystem::path& databaseFile() const { return databaseFile_; }
    int port() const { return port_; }

    Answer Post(const std::string& path, const std::string& body, const std::string& ticket = "")
    {
        return PostWith(path, body, "X-Authorization", ticket);
    }
    Answer PostWith(const std::string& path, const std::string& body, const char* header, const std::string& token)
    {
        httplib::Client client("127.0.0.1", port_);
        httplib::Headers headers;
        if (!token.empty()) {
            headers.emplace(header, token);
        }
        const auto result = client.Post(path.c_str(), headers, body, "application/json; charset=utf-8");
        Answer answer;
        if (!result) {
            return answer;
        }
        answer.status = result->status;
        answer.body = nlohmann::json::parse(result->body, nullptr, false);
        return answer;
    }
    Answer Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "")
    {
        return Post(path, body.dump(), ticket);
    }

    // Logs in by custom id, creating the player on first use.
    Answer LoginCustom(const std::string& customId)
    {
        return Post("/Client/LoginWithCustomID",
                    nlohmann::json{{"TitleId", "T1CK5"}, {"CustomId", customId}, {"CreateAccount", true}});
    }
    // The session ticket of that login.
    std::string TicketFor(const std::string& customId)
    {
        return LoginCustom(customId).body["data"]["SessionTicket"].get<std::string>();
    }

    std::atomic<backend::UnixSeconds> clock{1'790'000'000};

private:
    void Open()
    {
        storage_ = std::make_unique<backend::SqliteStorage>(databaseFile_);
        server_ = std::make_unique<backend::BackendServer>(*storage_, settings_);
        port_ = server_->Start(0);
    }

    backend::ServerSettings settings_;
    TempFolder folder_;
    std::filesystem::path databaseFile_ = folder_.path() / "backend.db";
    std::unique_ptr<backend::SqliteStorage> storage_;
    std::unique_ptr<backend::BackendServer> server_;
    int port_ = 0;

public:
    // One login's credentials, for the calls that take the entity token.
    struct Login {
        std::string playFabId;
        std::string ticket;
        std::string entityToken;
        std::string entityId;
    };
    Login LoginAs(const std::string& customId)
    {
        const nlohmann::json data = LoginCustom(customId).body["data"];
        return {data["PlayFabId"], data["SessionTicket"], data["EntityToken"]["EntityToken"],
                data["EntityToken"]["Entity"]["Id"]};
    }
    // A cloud function; a null parameter is sent as none.
    Answer ExecuteFunction(const std::string& entityToken, const std::string& name,
                           const nlohmann::json& parameter = nullptr)
    {
        nlohmann::json body{{"FunctionName", name}};
        if (!parameter.is_null()) {
            body["FunctionParameter"] = parameter;
        }
        return PostWith("/CloudScript/ExecuteFunction", body.dump(), "X-EntityToken", entityToken);
    }
};

} // namespace ticks::test
