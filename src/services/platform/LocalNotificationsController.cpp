/*
 * Sets up one notification channel and schedules or cancels research notifications through a
 * scheduler that the static methods share. Setup registers the channel if it is not there yet and
 * then clears what was scheduled. ScheduleNotification checks its input, builds the notification
 * and sends it; a failure becomes a log line and the id 0.
 */
#include "services/platform/LocalNotificationsController.h"

#include "engine/core/Log.h"

#include <chrono>
#include <cmath>
#include <exception>

namespace game {

namespace {
std::shared_ptr<platform::NotificationScheduler>& Scheduler() {
    static std::shared_ptr<platform::NotificationScheduler> scheduler;
    return scheduler;
}
} // namespace

void LocalNotificationsController::SetScheduler(std::shared_ptr<platform::NotificationScheduler> scheduler) {
    Scheduler() = std::move(scheduler);
}
const std::shared_ptr<platform::NotificationScheduler>& LocalNotificationsController::scheduler() {
    return Scheduler();
}

void LocalNotificationsController::Setup() { SetupAndroidNotificaitons(); }

// False also means that there is no scheduler, so SetupAndroidNotificaitons tests for the
// scheduler before it relies on this answer.
bool LocalNotificationsController::IsChannelCreated() {
    if (!Scheduler()) return false;
    for (const platform::NotificationChannel& channel : Scheduler()->GetNotificationChannels()) {
        if (channel.id == channelId) return true;
    }
    return false;
}

void LocalNotificationsController::SetupAndroidNotificaitons() {
    if (!Scheduler()) {
        engine::Log::Warning("LocalNotificationsController: no notification scheduler");
        return;
    }
    if (!IsChannelCreated()) {
        platform::NotificationChannel channel;
        channel.id = std::string(channelId);
        channel.name = "Default Channel";
        channel.description = "Generic notifications";
        channel.importance = platform::Importance::Default;
        Scheduler()->RegisterNotificationChannel(channel);
    }
    // Runs at each Setup, whether or not the channel was new, so a notification has to be
    // scheduled after Setup to be kept.
    Scheduler()->CancelAllNotifications();
}

std::int32_t LocalNotificationsController::ScheduleNotification(const std::string& researchName,
                                                                float showTimeSeconds) {
    return ScheduleAndroidNotification(researchName, showTimeSeconds);
}

std::int32_t LocalNotificationsController::ScheduleAndroidNotification(const std::string& researchName,
                                                                       float showTimeSeconds) {
    if (!Scheduler()) {
        engine::Log::Error("LocalNotificationsController: no notification scheduler; nothing scheduled");
        return 0;
    }
    // A time that is no number of seconds ahead cannot become a fire time.
    if (!std::isfinite(showTimeSeconds) || showTimeSeconds < 0.0f) {
        engine::Log::Error("LocalNotificationsController: no notification in " + std::to_string(showTimeSeconds) +
                           " s");
        return 0;
    }
    platform::LocalNotification notification;
    notification.title = "Research Complete";
    notification.text = "Research " + researchName + " complete!";
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    // The delay is held in double seconds and then cast to the clock's own unit, which cuts off
    // anything finer than one tick. A delay of 0 passes the check above and gives Now() itself as
    // the fire time.
    const auto delay = std::chrono::duration<double>(static_cast<double>(showTimeSeconds));
    notification.fireTime =
        Scheduler()->Now() + std::chrono::duration_cast<platform::NotificationClock::duration>(delay);
    // A standard exception from sending ends here as a log line and the id 0, so the caller has
    // one failure value to test for.
    try {
        return Scheduler()->SendNotification(notification, std::string(channelId));
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("LocalNotificationsController: ") + error.what());
        return 0;
    }
}

void LocalNotificationsController::CancelNotification(std::int32_t id) {
    if (Scheduler()) Scheduler()->CancelNotification(id);
}

} // namespace game
