#pragma once

// AnalyticsClient: the game's analytics and push-message client on the
// desktop. There is no analytics service: events go to a local log file,
// push messages come from the game's own backend (PushMessagePoller).
//
// Does:
//   - CheckAndFixDependencies answers the status the settings give
//     (Available unless a test scripts another), in a later frame; the
//     default app exists from the first Available answer on;
//   - collection on or off (off until the consent step turns it on: nothing
//     is recorded before the player could say no);
//   - LogEvent appends one line per event to the log file while collection
//     is on: "<UTC time>\t<event name>\n", the time as 2026-12-28T03:30:43Z;
//     a control character in a name is written as '?', so a name is always
//     one line;
//   - MessageReceived raises each push message once on the main thread: a
//     message whose id was already delivered in this run is dropped;
//   - GetToken: a random messaging token made for this client, never a
//     system identifier;
//   - remote configuration (RemoteConfig) and crash reports (CrashReports).
// Does not: send anything anywhere; keep events when collection is off.
//
// Lifetime: made, called and destroyed on the main thread; tasks it hands
// out complete in later frames through the dispatcher.

#include "engine/async/Task.h"
#include "engine/core/Event.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The answers of the dependency check: Available, or why the client cannot
// run. The names are the ones the log shows.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
inline constexpr DependencyStatus kDependencyStatuses[] = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdateRequired,
    DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The client's default application, once its dependencies are there.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

// One push message: its id (unique per message) and its data, texts by name.
struct PushMessage {
    std::string id;
    std::map<std::string, std::string> data;
};

// Remote values by key, as texts ("true", "0.5"). SetDefaults and Fetch
// complete in a later frame; fetched values count only once activated.
class RemoteConfig {
public:
    struct Value {
        std::optional<std::string> text; // absent: no default and nothing fetched
        bool Bool() const;               // "true" or "1"
        double Double() const;           // 0 when it is no number
    };

    explicit RemoteConfig(std::map<std::string, std::string> served = {}) : served_(std::move(served)) {}

    engine::Task<void> SetDefaults(std::map<std::string, std::string> defaults);
    // Takes the values the settings serve.
    engine::Task<void> Fetch();
    // True when fetched values changed what is active.
    engine::Task<bool> Activate();
    Value GetValue(const std::string& key) const;

    int fetchCount() const { return fetches_; }

private:
    std::map<std::string, std::string> served_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    int fetches_ = 0;
};

// Crash reports: kept in memory while collection is on.
class CrashReports {
public:
    struct Report {
        std::string message;
        std::string inner; // what the inner error said
    };
    bool IsCollectionEnabled() const { return enabled_; }
    void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }
    // Refused (false) while collection is off.
    bool LogException(std::string message, std::string inner);
    const std::vector<Report>& reports() const { return reports_; }

private:
    bool enabled_ = false;
    std::vector<Report> reports_;
};

struct AnalyticsSettings {
    // Where LogEvent writes; empty: nowhere (events are only counted).
    std::filesystem::path eventLogFile;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    // Remote values the fetch brings.
    std::map<std::string, std::string> remoteValues;
    // Empty: one is made at random.
    std::string token;
};

class AnalyticsClient {
public:
    explicit AnalyticsClient(AnalyticsSettings settings = {});
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    engine::Task<DependencyStatus> CheckAndFixDependencies();
    // Null until a check answered Available.
    const AnalyticsApp* DefaultInstance() const { return app_ ? &*app_ : nullptr; }
    void SetDependencyStatus(DependencyStatus status) { settings_.dependencyStatus = status; }

    void SetAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }
    bool IsCollectionEnabled() const { return collecting_; }
    // See the top of the file; false when nothing was recorded (collection
    // off, or the file cannot be written: said in the log once).
    bool LogEvent(std::string_view name);
    std::size_t eventCount() const { return events_; }
    const std::filesystem::path& eventLogFile() const { return settings_.eventLogFile; }

    // Raised on the main thread, once per message id.
    engine::Event<const PushMessage&> MessageReceived;
    // Hands a message to MessageReceived now (the poller, the debug tools,
    // tests); false when its id came before and it was dropped.
    bool Deliver(const PushMessage& message);

    engine::Task<std::string> GetToken();

    RemoteConfig& remoteConfig() { return remoteConfig_; }
    CrashReports& crashes() { return crashes_; }

private:
    AnalyticsSettings settings_;
    std::optional<AnalyticsApp> app_;
    bool collecting_ = false;
    bool warnedFile_ = false;
    std::size_t events_ = 0;
    std::set<std::string> delivered_;
    RemoteConfig remoteConfig_;
    CrashReports crashes_;
};

} // namespace platform
