#pragma once

// OnlineServices: the game's way to its backend for one run. With no backend
// address set, the program serves its own backend inside the process, on a
// free loopback port, with its database in the data folder: the game is
// online out of the box, and a standalone ticks-backend can take its place
// by address. The backend client and the device facts go to the game's
// backend modules. The analytics client writes its events to
// kAnalyticsEventsFile in the data folder and hears the player's push
// messages from that backend (a poller, every 30 s once logged in).
//
// Lifetime: made before the game starts and kept until it has quit and
// saved. Going, it first lets the client send what the quit left queued
// (within a short budget), then stops the embedded backend.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace backend {
class BackendServer;
class SqliteStorage;
} // namespace backend

namespace platform {
class AnalyticsClient;
class BackendClient;
class PushMessagePoller;
} // namespace platform

namespace app {

inline constexpr const char* kTitleId = "T1CK5";
inline constexpr const char* kEmbeddedBackendFile = "backend.db";
inline constexpr const char* kAnalyticsEventsFile = "analytics-events.log";

class OnlineServices {
public:
    // When the embedded backend cannot start (its store damaged, or made by
    // a newer program), says so in the log and leaves the game offline.
    OnlineServices(const std::filesystem::path& dataDir, const std::optional<std::string>& backendUrl);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    const std::string& baseUrl() const { return baseUrl_; }
    bool embedded() const { return server_ != nullptr; }

private:
    std::unique_ptr<backend::SqliteStorage> storage_;
    std::unique_ptr<backend::BackendServer> server_;
    std::shared_ptr<platform::BackendClient> client_;
    std::shared_ptr<platform::AnalyticsClient> analytics_;
    std::unique_ptr<platform::PushMessagePoller> poller_; // after both clients: goes first
    std::string baseUrl_;
};

} // namespace app
