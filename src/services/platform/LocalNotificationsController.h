#pragma once

// LocalNotificationsController: the game's local notifications on the
// "critical_noti" channel (nothing in the game schedules one yet). The
// scheduler is the program's (SetScheduler); a notification whose time
// comes while the game runs shows as a toast (LocalNotificationDelivery),
// and one due while the game was closed shows at the next start.

#include "platform/notifications/NotificationScheduler.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class LocalNotificationsController {
public:
    static constexpr std::string_view channelId = "critical_noti";

    static void Setup();
    // The notification's id; 0 (no notification) when there is no scheduler
    // or the time is not a number of seconds from now.
    static std::int32_t ScheduleNotification(const std::string& researchName, float showTimeSeconds);
    static void CancelNotification(std::int32_t id);
    static bool IsChannelCreated();

    static void SetScheduler(std::shared_ptr<platform::NotificationScheduler> scheduler);
    static const std::shared_ptr<platform::NotificationScheduler>& scheduler();
    static void ResetForTests() { SetScheduler(nullptr); }

private:
    static void SetupAndroidNotificaitons();
    static std::int32_t ScheduleAndroidNotification(const std::string& researchName, float showTimeSeconds);
};

} // namespace game
