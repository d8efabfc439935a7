/*
 * Answers update checks from one stored setting and records the updates it is told to start.
 * ParseAppUpdateAnswer turns text into such a setting, Make or SetAnswer stores it, and
 * GetAppUpdateInfo copies it into a result at the time of the call, so a later SetAnswer does not
 * alter an answer already queued. Both calls hand their callbacks to Later, which posts them to
 * the main thread dispatcher.
 */
#include "platform/update/AppUpdateClient.h"

#include "engine/core/MainThreadDispatcher.h"

#include <array>
#include <utility>

namespace platform {

namespace {

constexpr std::array<std::pair<AppUpdateErrorCode, std::string_view>, 6> kErrorNames{{
    {AppUpdateErrorCode::NoError, "NoError"},
    {AppUpdateErrorCode::ErrorNoNetwork, "ErrorNoNetwork"},
    {AppUpdateErrorCode::ErrorUnknown, "ErrorUnknown"},
    {AppUpdateErrorCode::ErrorNotInstalledFromStore, "ErrorNotInstalledFromStore"},
    {AppUpdateErrorCode::ErrorUpdateInProgress, "ErrorUpdateInProgress"},
    {AppUpdateErrorCode::ErrorInternal, "ErrorInternal"},
}};

} // namespace

std::string AppUpdateErrorCodeName(AppUpdateErrorCode code) {
    for (const auto& [value, name] : kErrorNames) {
        if (value == code) return std::string(name);
    }
    // A code cast from 9 gives "Error9", which ParseAppUpdateErrorCode does not read back.
    return "Error" + std::to_string(static_cast<int>(code));
}

std::optional<AppUpdateErrorCode> ParseAppUpdateErrorCode(std::string_view name) {
    for (const auto& [value, known] : kErrorNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

std::optional<AppUpdateAnswer> ParseAppUpdateAnswer(std::string_view text) {
    if (text == "none") return AppUpdateAnswer{};
    if (text == "available") return AppUpdateAnswer{AppUpdateErrorCode::NoError, UpdateAvailability::UpdateAvailable};
    // "NoError" is in the table but is refused here; success is spelled "none" or "available".
    if (const std::optional<AppUpdateErrorCode> code = ParseAppUpdateErrorCode(text);
        code && *code != AppUpdateErrorCode::NoError) {
        return AppUpdateAnswer{*code, UpdateAvailability::Unknown};
    }
    return std::nullopt;
}

std::shared_ptr<AppUpdateClient> AppUpdateClient::Make(AppUpdateAnswer answer) {
    return std::shared_ptr<AppUpdateClient>(new AppUpdateClient(answer));
}

void AppUpdateClient::Later(std::function<void()> job) {
    std::weak_ptr<AppUpdateClient> weak = weak_from_this();
    engine::MainThreadDispatcher::Post([weak, job = std::move(job)] {
        // The job is called without an empty check; both callers pass a lambda that tests its own
        // callback.
        if (!weak.expired()) job();
    });
}

void AppUpdateClient::GetAppUpdateInfo(std::function<void(AppUpdateInfoResult)> onCompleted) {
    ++infoRequests_;
    AppUpdateInfoResult result;
    result.error = answer_.error;
    // After an error the availability stays Unknown and the version code 0, whatever the setting
    // holds.
    if (result.succeeded()) result.info.availability = answer_.availability;
    if (result.info.availability == UpdateAvailability::UpdateAvailable) result.info.availableVersionCode = 1;
    Later([result, onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted(result);
    });
}

void AppUpdateClient::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options,
                                  std::function<void()> onCompleted) {
    started_.push_back(StartedUpdate{info, options});
    Later([onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted();
    });
}

} // namespace platform
