/*
 * Keeps notification channels and pending notifications in memory and mirrors them to a JSON file.
 * The constructor loads that file, and the calls that change channels or pending notifications
 * rewrite it whole through Write. Nothing fires by itself: the caller polls TakeDue, which removes
 * and returns what has come due by the clock. A channel has to be registered before a notification
 * can be sent to it. With an empty path the state lives only as long as the object.
 */
#include "platform/notifications/NotificationScheduler.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Fractions are cut toward zero: 1999 microseconds after the epoch is stored as 1, so a fire time
// read back can differ from the original by less than a millisecond.
std::int64_t ToMilliseconds(NotificationClock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

NotificationClock::time_point FromMilliseconds(std::int64_t ms) {
    return NotificationClock::time_point(std::chrono::duration_cast<NotificationClock::duration>(std::chrono::milliseconds(ms)));
}

} // namespace

NotificationScheduler::NotificationScheduler(std::filesystem::path file, std::function<NotificationClock::time_point()> now)
    : file_(std::move(file)), now_(std::move(now)) {
    if (!file_.empty()) Read();
}

// Without a function of its own the scheduler uses the real clock; a supplied one decides what
// TakeDue sees as due.
NotificationClock::time_point NotificationScheduler::Now() const { return now_ ? now_() : NotificationClock::now(); }

void NotificationScheduler::RegisterNotificationChannel(const NotificationChannel& channel) {
    const auto found = std::find_if(channels_.begin(), channels_.end(),
                                    [&channel](const NotificationChannel& known) { return known.id == channel.id; });
    // A known id is replaced in place. Notifications already scheduled keep their channel, because
    // they name it by id.
    if (found != channels_.end()) {
        *found = channel;
    } else {
        channels_.push_back(channel);
    }
    Write();
}

std::int32_t NotificationScheduler::SendNotification(const LocalNotification& notification, const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&channelId](const NotificationChannel& channel) { return channel.id == channelId; });
    if (!known) throw std::invalid_argument("no notification channel \"" + channelId + "\" is registered");
    // Tested before the increment, since signed overflow is undefined. Both checks precede any
    // change, so a throw leaves ids, list and file as they were.
    if (lastId_ == std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("notification ids are used up");
    // Ids only count up, and lastId_ is stored with the rest: when 8 is cancelled the next is
    // still 9, even after a restart that reads the file.
    ScheduledNotification scheduled{++lastId_, channelId, notification};
    scheduled_.push_back(std::move(scheduled));
    Write();
    return lastId_;
}

bool NotificationScheduler::CancelNotification(std::int32_t id) {
    const auto found = std::find_if(scheduled_.begin(), scheduled_.end(),
                                    [id](const ScheduledNotification& scheduled) { return scheduled.id == id; });
    // Also the result for a notification that TakeDue has already handed out.
    if (found == scheduled_.end()) return false;
    scheduled_.erase(found);
    Write();
    return true;
}

void NotificationScheduler::CancelAllNotifications() {
    scheduled_.clear();
    Write();
}

std::vector<ScheduledNotification> NotificationScheduler::TakeDue() {
    // Read once, so all entries are measured against the same moment. A fire time equal to it is
    // due.
    const NotificationClock::time_point now = Now();
    std::vector<ScheduledNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->notification.fireTime <= now) {
            due.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // With nothing due the file is not rewritten, so frequent polling causes no writes.
    if (due.empty()) return due;
    // Ids 1 at 12:00, 2 at 11:00 and 3 at 12:00 come out as 2, 1, 3: equal times keep the order in
    // which they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](const ScheduledNotification& a, const ScheduledNotification& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // Copied, not moved, because due is still to be returned. Write leaves delivered_ out of the
    // file.
    delivered_.insert(delivered_.end(), due.begin(), due.end());
    // Saved before the caller gets the list, so after a successful write a restart does not
    // deliver these again.
    Write();
    return due;
}

void NotificationScheduler::Read() {
    const engine::FileRead read = engine::ReadWholeFile(file_);
    if (read.status == engine::ReadStatus::Missing) return;
    if (read.status == engine::ReadStatus::Failed) {
        engine::Log::Warning("notifications not read: " + read.error);
        return;
    }
    try {
        engine::JsonTextResult parsed = engine::ParseJsonText(read.bytes);
        if (!parsed.ok()) throw std::runtime_error(parsed.Describe());
        const Json& json = *parsed.value;
        // Filled as locals and moved into the members only after lastId, the last field, has been
        // read. A missing key or wrong type thus throws with the members untouched.
        std::vector<NotificationChannel> channels;
        for (const Json& item : json.at("channels")) {
            channels.push_back(NotificationChannel{item.at("id").get<std::string>(), item.at("name").get<std::string>(),
                                                   item.at("description").get<std::string>(),
                                                   static_cast<Importance>(item.at("importance").get<int>())});
        }
        std::vector<ScheduledNotification> scheduled;
        for (const Json& item : json.at("scheduled")) {
            LocalNotification notification{item.at("title").get<std::string>(), item.at("text").get<std::string>(),
                                           item.at("smallIcon").get<std::string>(),
                                           item.at("largeIcon").get<std::string>(),
                                           FromMilliseconds(item.at("fireTimeMs").get<std::int64_t>())};
            scheduled.push_back(ScheduledNotification{item.at("id").get<std::int32_t>(),
                                                      item.at("channel").get<std::string>(), std::move(notification)});
        }
        lastId_ = json.at("lastId").get<std::int32_t>();
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
    } catch (const std::exception& error) {
        try {
            // The move frees the file's name, so the next Write creates a new file there beside
            // the damaged one.
            const auto aside = engine::MoveFileAside(file_, "damaged");
            engine::Log::Warning(std::string("notifications file damaged (") + error.what() + "), kept as " +
                                 aside.filename().string() + "; starting afresh");
        } catch (const std::exception& moveError) {
            // Without a copy aside, writing would lose the file: keep it and
            // keep this run's notifications in memory.
            engine::Log::Warning(std::string("notifications file damaged and not moved aside: ") + moveError.what());
            file_.clear();
        }
    }
}

void NotificationScheduler::Write() {
    if (file_.empty()) return;
    Json json = Json::object();
    json["lastId"] = lastId_;
    Json channels = Json::array();
    for (const NotificationChannel& channel : channels_) {
        // These keys must match the ones Read asks for with at(), where a missing key makes the
        // whole file count as damaged.
        channels.push_back(Json{{"id", channel.id},
                                {"name", channel.name},
                                {"description", channel.description},
                                {"importance", static_cast<int>(channel.importance)}});
    }
    json["channels"] = std::move(channels);
    Json scheduled = Json::array();
    for (const ScheduledNotification& item : scheduled_) {
        scheduled.push_back(Json{{"id", item.id},
                                 {"channel", item.channelId},
                                 {"title", item.notification.title},
                                 {"text", item.notification.text},
                                 {"smallIcon", item.notification.smallIcon},
                                 {"largeIcon", item.notification.largeIcon},
                                 {"fireTimeMs", ToMilliseconds(item.notification.fireTime)}});
    }
    json["scheduled"] = std::move(scheduled);
    const engine::FileWriteResult result = engine::WriteFileAtomically(file_, json.dump(2));
    // Tells the outcome of the latest write only. After a failure the state stays in memory, and
    // the next successful write carries all of it.
    writeError_ = result.ok ? std::string() : result.error;
    if (!result.ok) engine::Log::Warning("notifications not written: " + result.error);
}

} // namespace platform
