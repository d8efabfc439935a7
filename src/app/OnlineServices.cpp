/*
 * Connects the game to analytics and to a backend, its own or one given by address, and hands both
 * clients over through static setters. The constructor settles the address first, since the client
 * and then the poller are built on it. The destructor runs the other way and clears the setters,
 * so the game's modules are not left with clients of a finished run.
 */
#include "app/OnlineServices.h"

#include "backend/BackendServer.h"
#include "backend/SqliteStorage.h"
#include "engine/app/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/storage/AppDataFolder.h"
#include "game/frame/services/FirebaseController.h"
#include "game/online/PlayFabConnection.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/PushMessagePoller.h"
#include "platform/backend/BackendClient.h"

#include <chrono>

namespace app {

namespace {
// What the quit may still have to send: the cloud copy of the quit save.
constexpr std::chrono::milliseconds kQuitSendBudget{3000};
} // namespace

OnlineServices::OnlineServices(const std::filesystem::path& dataDir, const std::optional<std::string>& backendUrl) {
    platform::AnalyticsSettings analytics;
    analytics.eventLogFile = dataDir / kAnalyticsEventsFile;
    analytics_ = std::make_shared<platform::AnalyticsClient>(std::move(analytics));
    game::FirebaseController::SetClient(analytics_);
    if (backendUrl) {
        baseUrl_ = *backendUrl;
    } else {
        try {
            storage_ = std::make_unique<backend::SqliteStorage>(dataDir / kEmbeddedBackendFile);
            server_ = std::make_unique<backend::BackendServer>(*storage_, backend::ServerSettings{});
            // Port 0 lets the system pick a free port; Start returns the port to put in the
            // address.
            baseUrl_ = "http://127.0.0.1:" + std::to_string(server_->Start(0));
        } catch (const std::exception& e) {
            // The store is left as it is; the game plays offline, as with
            // an unreachable backend.
            server_.reset();
            // The server was built on *storage_, so the storage goes after it.
            storage_.reset();
            engine::Log::Warning(std::string("The game's own backend cannot start, so the game plays offline: ") +
                                 e.what());
            // The modules still get the device facts, with a null client. client_ and poller_ stay
            // null too, which the destructor allows for.
            game::PlayFabConnection::Set(nullptr, std::make_shared<engine::DeviceInfo>(engine::AppDataFolder(dataDir)));
            return;
        }
    }
    platform::BackendSettings settings;
    settings.baseUrl = baseUrl_;
    settings.titleId = kTitleId;
    client_ = std::make_shared<platform::BackendClient>(std::move(settings));
    game::PlayFabConnection::Set(client_, std::make_shared<engine::DeviceInfo>(engine::AppDataFolder(dataDir)));
    poller_ = std::make_unique<platform::PushMessagePoller>(*client_, *analytics_);
}

OnlineServices::~OnlineServices() {
    poller_.reset();
    // The flush must come before the embedded server stops, because the queued requests may be
    // addressed to it.
    if (client_) client_->Flush(kQuitSendBudget);
    game::PlayFabConnection::Set(nullptr, nullptr);
    client_.reset();
    game::FirebaseController::SetClient(nullptr);
    analytics_.reset();
    if (server_) server_->Stop();
    server_.reset();
    storage_.reset();
}

} // namespace app
