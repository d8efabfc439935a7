/*
 * Each frame, moves the notifications that have come due from the shared scheduler to the toast
 * controller, which shows their texts.
 */
#include "services/platform/LocalNotificationDelivery.h"

#include "services/platform/LocalNotificationsController.h"
#include "services/toast/InGameNotificationController.h"

namespace game {

void LocalNotificationDelivery::Update() {
    const std::shared_ptr<platform::NotificationScheduler>& scheduler = LocalNotificationsController::scheduler();
    // With no scheduler or nothing scheduled the frame ends here, before the toast controller is
    // looked up.
    if (!scheduler || scheduler->scheduled().empty()) return;
    // Without a toast the notifications stay scheduled for a later frame.
    InGameNotificationController* toasts = InGameNotificationController::Instance();
    if (toasts == nullptr) return;
    for (const platform::ScheduledNotification& due : scheduler->TakeDue()) {
        toasts->ShowToolBarNotification(due.notification.text);
    }
}

} // namespace game
