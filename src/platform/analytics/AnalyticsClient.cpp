/*
 * Runs analytics, push delivery, remote values and crash reports inside the process. State changes
 * happen at once in the call, while the task handed back is completed by a closure posted to the
 * main-thread dispatcher, so a caller can see the new state before its await returns. Remote
 * values move from served to fetched to active, with the defaults behind them. Events pass the
 * collection switch, are counted and then go to the log file; push messages pass a set of known
 * ids before the event fires.
 */
#include "platform/analytics/AnalyticsClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// Answers in a later frame, as the phone's client answers from its own thread.
template <class T>
engine::Task<T> Later(T value) {
    engine::TaskCompletionSource<T> source;
    engine::Task<T> task = source.task();
    engine::MainThreadDispatcher::Post([source, value = std::move(value)]() mutable { source.TrySetResult(std::move(value)); });
    return task;
}

engine::Task<void> LaterDone() {
    engine::TaskCompletionSource<void> source;
    engine::Task<void> task = source.task();
    engine::MainThreadDispatcher::Post([source]() mutable { source.TrySetResult(); });
    return task;
}

std::string UtcNowText() {
    // gmtime_r fills the local parts instead of a static buffer shared with other callers. The
    // text takes 20 characters and its terminator, which fits the 32 bytes.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string RandomToken() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    // Each digit carries 4 bits, so 32 of them make 128 bits. The device's range is a multiple of
    // 16, so the remainder favours no digit.
    for (int i = 0; i < 32; ++i) token += kHex[device() % 16];
    return token;
}

} // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached by a value cast from outside the enum. The switch has no default, which lets the
    // compiler warn when a new status is left out.
    return "UnavailableOther";
}

// ---- Remote configuration -----------------------------------------------------

bool RemoteConfig::Value::Bool() const { return text && (*text == "true" || *text == "1"); }

double RemoteConfig::Value::Double() const {
    if (!text) return 0.0;
    double value = 0.0;
    const char* end = text->data() + text->size();
    const auto [at, error] = std::from_chars(text->data(), end, value);
    // The whole text has to be the number: "0.5" gives 0.5, while "0.5x", " 0.5" and an
    // out-of-range "1e999" give 0. from_chars ignores the locale, so the decimal point is a dot
    // everywhere.
    return error == std::errc() && at == end ? value : 0.0;
}

engine::Task<void> RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
    return LaterDone();
}

engine::Task<void> RemoteConfig::Fetch() {
    ++fetches_;
    // GetValue does not look at fetched_, so the values in use stay as they are until Activate
    // copies them over.
    fetched_ = served_;
    return LaterDone();
}

engine::Task<bool> RemoteConfig::Activate() {
    // Compared before the copy below, which would make the two equal. A second Activate with no
    // new values in between answers false.
    const bool changed = active_ != fetched_;
    active_ = fetched_;
    return Later(changed);
}

RemoteConfig::Value RemoteConfig::GetValue(const std::string& key) const {
    // An active value wins over a default of the same key, even when its text is empty. A key
    // found in neither gives an absent text, which reads as false and 0.
    if (const auto it = active_.find(key); it != active_.end()) return {it->second};
    if (const auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
    return {};
}

// ---- Crash reports --------------------------------------------------------------

bool CrashReports::LogException(std::string message, std::string inner) {
    if (!enabled_) return false;
    reports_.push_back({std::move(message), std::move(inner)});
    return true;
}

// ---- Client -----------------------------------------------------------------------

AnalyticsClient::AnalyticsClient(AnalyticsSettings settings)
    : settings_(std::move(settings)), remoteConfig_(settings_.remoteValues) {
    // Kept in the settings, so each GetToken of this client answers the same token.
    if (settings_.token.empty()) settings_.token = RandomToken();
}

engine::Task<DependencyStatus> AnalyticsClient::CheckAndFixDependencies() {
    const DependencyStatus status = settings_.dependencyStatus;
    if (status == DependencyStatus::Available) {
        // An app that is already there is kept, so a pointer from DefaultInstance stays good over
        // repeated Available answers. Any other status destroys the app and leaves such pointers
        // dangling.
        if (!app_) app_.emplace();
    } else {
        app_.reset();
    }
    return Later(status);
}

bool AnalyticsClient::LogEvent(std::string_view name) {
    if (!collecting_) return false;
    // Counted before the file is tried, so an event whose write fails is in the count too.
    ++events_;
    if (settings_.eventLogFile.empty()) return true;
    std::string line = UtcNowText();
    line += '\t';
    // The cast keeps UTF-8 bytes from 0x80 up, which are negative where char is signed, from
    // passing for control characters. A tab or line break let through would split the record.
    for (const char c : name) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    line += '\n';
    // A folder that cannot be made is not reported here; it shows below, when the stream fails to
    // open.
    std::error_code ignored;
    std::filesystem::create_directories(settings_.eventLogFile.parent_path(), ignored);
    std::ofstream file(settings_.eventLogFile, std::ios::app | std::ios::binary);
    file << line;
    // Without the flush the line could still sit in the buffer, and the check below would miss a
    // failed write.
    file.flush();
    if (!file) {
        if (!warnedFile_) engine::Log::Warning("Analytics: cannot write " + settings_.eventLogFile.string());
        warnedFile_ = true;
        return false;
    }
    return true;
}

bool AnalyticsClient::Deliver(const PushMessage& message) {
    // The id is stored before the event fires, so a handler that delivers the same message again
    // gets false instead of a loop. An id counts as delivered even when nobody was listening.
    if (!delivered_.insert(message.id).second) return false;
    MessageReceived.Fire(message);
    return true;
}

engine::Task<std::string> AnalyticsClient::GetToken() { return Later(settings_.token); }

} // namespace platform
