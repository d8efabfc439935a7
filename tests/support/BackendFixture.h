#pragma once

// An in-process ticks-backend for tests: the server library on a free
// loopback port over a SQLite file in a temporary folder, a clock the test
// moves by hand, and an HTTP client speaking to it as a game would.
// Link ticks_backend_core and ticks_test_support to use it.

#include "backend/BackendServer.h"
#include "backend/SqliteStorage.h"
#include "backend/TestControls.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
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

    // One login's credentials.
    struct Login {
        std::string ticket;
        std::string playFabId;
        std::string entityToken;
        std::string entityId;
        // {Id, Type} as a file call names the player's entity.
        nlohmann::json Entity() const { return {{"Id", entityId}, {"Type", "title_player_account"}}; }
    };

    explicit BackendFixture(backend::ServerSettings settings = {})
        : settings_(std::move(settings))
    {
        // A test that needs the hash to take its time asks for more.
        if (settings_.passwordIterations == backend::ServerSettings{}.passwordIterations) {
            settings_.passwordIterations = kTestPasswordIterations;
        }
        settings_.now = [this] { return clock.load(); };
        settings_.testControls = controls_;
        Open();
    }
    ~BackendFixture()
    {
        // A held call would keep the server's shutdown waiting.
        controls_->SetOffline(false);
        controls_->Release();
    }
    BackendFixture(const BackendFixture&) = delete;
    BackendFixture& operator=(const BackendFixture&) = delete;

    // Fail, delay, drop, hold and count calls of the server (TestControls.h).
    backend::TestControls& controls() { return *controls_; }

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
        httplib::Headers headers;
        if (!token.empty()) {
            headers.emplace(header, token);
        }
        return Exchange(path, body, headers);
    }
    Answer Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "")
    {
        return Post(path, body.dump(), ticket);
    }
    // A call that authenticates by the entity token (the /File/ calls).
    Answer PostEntity(const std::string& path, const nlohmann::json& body, const std::string& entityToken)
    {
        return Exchange(path, body.dump(), {{"X-EntityToken", entityToken}});
    }

    // A plain HTTP exchange with a URL the server handed out (upload and
    // download URLs); status 0 when nothing came back.
    struct Transfer {
        int status = 0;
        std::string body;
    };
    Transfer Put(const std::string& url, const std::string& bytes)
    {
        httplib::Client client("127.0.0.1", port_);
        const auto result = client.Put(PathOf(url).c_str(), bytes, "application/octet-stream");
        return result ? Transfer{result->status, result->body} : Transfer{};
    }
    Transfer Get(const std::string& url)
    {
        httplib::Client client("127.0.0.1", port_);
        const auto result = client.Get(PathOf(url).c_str());
        return result ? Transfer{result->status, result->body} : Transfer{};
    }
    // The base every handed-out URL starts with.
    std::string BaseUrl() const
    {
        std::string base = "http://127.0.0.1:";
        return base.append(std::to_string(port_));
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

    // Every credential of that login.
    Login LoginAs(const std::string& customId)
    {
        const auto data = LoginCustom(customId).body["data"];
        return Login{data["SessionTicket"], data["PlayFabId"], data["EntityToken"]["EntityToken"],
                     data["EntityToken"]["Entity"]["Id"]};
    }

    std::atomic<backend::UnixSeconds> clock{1'790'000'000};

private:
    Answer Exchange(const std::string& path, const std::string& body, const httplib::Headers& headers)
    {
        httplib::Client client("127.0.0.1", port_);
        const auto result = client.Post(path.c_str(), headers, body, "application/json; charset=utf-8");
        Answer answer;
        if (!result) {
            return answer;
        }
        answer.status = result->status;
        answer.body = nlohmann::json::parse(result->body, nullptr, false);
        return answer;
    }

    // Handed-out URLs name this server; the client takes only their path.
    std::string PathOf(const std::string& url) const
    {
        const std::string base = BaseUrl();
        return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
    }

    void Open()
    {
        storage_ = std::make_unique<backend::SqliteStorage>(databaseFile_);
        server_ = std::make_unique<backend::BackendServer>(*storage_, settings_);
        port_ = server_->Start(0);
    }

    std::shared_ptr<backend::TestControls> controls_ = std::make_shared<backend::TestControls>();
    backend::ServerSettings settings_;
    TempFolder folder_;
    std::filesystem::path databaseFile_ = folder_.path() / "backend.db";
    std::unique_ptr<backend::SqliteStorage> storage_;
    std::unique_ptr<backend::BackendServer> server_;
    int port_ = 0;

public:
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

// An error envelope with this status and error name, and no data.
inline void ExpectApiError(const BackendFixture::Answer& answer, int status, const std::string& error,
                           const std::string& what = "")
{
    EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
    ASSERT_TRUE(answer.body.is_object()) << what;
    EXPECT_EQ(answer.body["code"], status) << what;
    EXPECT_EQ(answer.body["error"], error) << what << ": " << answer.body;
    EXPECT_TRUE(answer.body["errorCode"].is_number_integer()) << what;
    EXPECT_FALSE(answer.body.contains("data")) << what;
}

} // namespace ticks::test
