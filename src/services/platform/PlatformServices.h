#pragma once

// The platform services of the game: the program hands in its outside
// clients once (SetPlatformClients), and the main scene gets the update
// check and the delivery of local notifications (InstallPlatformServices).
//
//   game::PlatformClients clients;
//   clients.consent = platform::ConsentClient::Make(region, prefs);
//   ...
//   game::SetPlatformClients(clients);   // before the first scene
//   game::SetPlatformClients({});        // after the game has quit

#include "engine/app/UrlOpener.h"
#include "engine/storage/Prefs.h"
#include "platform/consent/ConsentClient.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/review/ReviewClient.h"
#include "platform/update/AppUpdateClient.h"

#include <memory>

namespace engine {
class Scene;
}

namespace game {

struct PlatformClients {
    std::shared_ptr<engine::Prefs> prefs;
    std::shared_ptr<platform::ConsentClient> consent;
    std::shared_ptr<platform::ReviewClient> review;
    std::shared_ptr<platform::AppUpdateClient> update;
    std::shared_ptr<platform::NotificationScheduler> notifications;
    std::shared_ptr<engine::IUrlOpener> urlOpener;
};

void SetPlatformClients(const PlatformClients& clients);

void InstallPlatformServices(engine::Scene& mainScene);

} // namespace game
