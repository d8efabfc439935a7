/*
 * Passes the program's outside clients on to the services that use them and creates the object
 * that carries the update check and the notification delivery.
 */
#include "services/platform/PlatformServices.h"

#include "engine/core/GameObject.h"
#include "game/frame/services/ReviewController.h"
#include "services/consent/ConsentController.h"
#include "services/consent/RichTextLinkOpener.h"
#include "services/consent/UMPManager.h"
#include "services/platform/GoogleInAppUpdateController.h"
#include "services/platform/LocalNotificationDelivery.h"
#include "services/platform/LocalNotificationsController.h"

namespace game {

// A default PlatformClients passes null to each service, which is how the program takes its
// clients back at the end.
void SetPlatformClients(const PlatformClients& clients) {
    ConsentController::SetPrefs(clients.prefs);
    UMPManager::SetClient(clients.consent);
    ReviewController::SetReviewClient(clients.review);
    GoogleInAppUpdateController::SetClient(clients.update);
    LocalNotificationsController::SetScheduler(clients.notifications);
    RichTextLinkOpener::SetUrlOpener(clients.urlOpener);
}

// Each call creates another object with both components, so call it once per main scene.
void InstallPlatformServices(engine::Scene&) {
    engine::GameObject& object = engine::GameObject::Create("PlatformServices");
    object.AddComponent<GoogleInAppUpdateController>();
    object.AddComponent<LocalNotificationDelivery>();
}

} // namespace game
