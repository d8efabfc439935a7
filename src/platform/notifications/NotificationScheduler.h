#pragma once

// NotificationScheduler: the local notification scheduler of the desktop
// game, with channels and scheduled notifications kept by the app itself.
//
// Does:
//   - keep the registered channels and the scheduled notifications, and
//     hand out increasing ids (never reused, also across runs);
//   - with a file (notifications.json in the data folder), write every
//     change there at once, atomically, and read it back at the next start:
//     a notification whose time came while the game was closed is due at the
//     first check of that start;
//   - hand the notifications that are due to the caller of TakeDue, which
//     shows them (the game shows them as toasts) and records them in
//     delivered();
//   - keep a damaged file aside under a new name and start empty.
// Does not:
//   - talk to the desktop's own notification service; nothing shows while
//     the game is closed;
//   - check icons: they are names of the app's own pictures.
//
// Lifetime: made, called and destroyed on the main thread.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class Importance : int { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

using NotificationClock = std::chrono::system_clock;

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    NotificationClock::time_point fireTime;
};

struct ScheduledNotification {
    std::int32_t id = 0;
    std::string channelId;
    LocalNotification notification;
};

class NotificationScheduler {
public:
    static constexpr const char* kFileName = "notifications.json";

    // file empty: kept in memory only. now: the clock (the system's when empty).
    explicit NotificationScheduler(std::filesystem::path file = {}, std::function<NotificationClock::time_point()> now = {});

    NotificationClock::time_point Now() const;

    const std::vector<NotificationChannel>& GetNotificationChannels() const { return channels_; }
    // Registering a channel of an id already registered replaces it.
    void RegisterNotificationChannel(const NotificationChannel& channel);

    // Returns the new notification's id. A channel that is not registered is
    // an error (std::invalid_argument) and nothing is scheduled.
    std::int32_t SendNotification(const LocalNotification& notification, const std::string& channelId);
    // Cancels a scheduled notification; false when none has that id.
    bool CancelNotification(std::int32_t id);
    // Every scheduled notification (and none delivered is kept).
    void CancelAllNotifications();

    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    // The notifications whose time has come, in order of time, taken off the
    // schedule and recorded as delivered.
    std::vector<ScheduledNotification> TakeDue();
    const std::vector<ScheduledNotification>& delivered() const { return delivered_; }

    // The last write's error, empty when it went well.
    const std::string& writeError() const { return writeError_; }

private:
    void Read();
    void Write();

    std::filesystem::path file_;
    std::function<NotificationClock::time_point()> now_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> delivered_;
    std::int32_t lastId_ = 0;
    std::string writeError_;
};

} // namespace platform
