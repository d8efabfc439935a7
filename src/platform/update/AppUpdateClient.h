#pragma once

// AppUpdateClient: the store's in-app update service as the desktop game
// has it. There is no store to ask: the client answers the update-info
// request from its setting (no update, an update available, or a failure
// with an error code) and records every immediate update it is asked to
// start; such an update completes at once and changes nothing.
//
// Answers reach their callbacks on the main thread through the engine's
// dispatcher, in a later frame; an answer of a client that is gone is
// dropped. Made, called and destroyed on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The service's error codes: 0 is success, 2 an error nobody could name.
enum class AppUpdateErrorCode : int {
    NoError = 0,
    ErrorNoNetwork = 1,
    ErrorUnknown = 2,
    ErrorNotInstalledFromStore = 3,
    ErrorUpdateInProgress = 4,
    ErrorInternal = 5,
};
// The name of a code ("ErrorUnknown"); "Error" and the number for a code
// the table does not hold.
std::string AppUpdateErrorCodeName(AppUpdateErrorCode code);
// The code of a name of the table; nothing for any other text.
std::optional<AppUpdateErrorCode> ParseAppUpdateErrorCode(std::string_view name);

enum class UpdateAvailability : int {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    UpdateInProgress = 3,
};

enum class AppUpdateType { Flexible, Immediate };

struct AppUpdateInfo {
    UpdateAvailability availability = UpdateAvailability::Unknown;
    int availableVersionCode = 0;
};

struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false;

    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return AppUpdateOptions{AppUpdateType::Immediate, allowAssetPackDeletion};
    }
};

struct AppUpdateInfoResult {
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
    AppUpdateInfo info;

    bool succeeded() const { return error == AppUpdateErrorCode::NoError; }
};

// What the desktop's update check answers.
struct AppUpdateAnswer {
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
    UpdateAvailability availability = UpdateAvailability::UpdateNotAvailable;
};
// "none", "available", or an error name of the table; nothing otherwise.
std::optional<AppUpdateAnswer> ParseAppUpdateAnswer(std::string_view text);

class AppUpdateClient : public std::enable_shared_from_this<AppUpdateClient> {
public:
    static std::shared_ptr<AppUpdateClient> Make(AppUpdateAnswer answer = {});

    void GetAppUpdateInfo(std::function<void(AppUpdateInfoResult)> onCompleted);
    void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options, std::function<void()> onCompleted);

    void SetAnswer(AppUpdateAnswer answer) { answer_ = answer; }
    int infoRequests() const { return infoRequests_; }
    struct StartedUpdate {
        AppUpdateInfo info;
        AppUpdateOptions options;
    };
    const std::vector<StartedUpdate>& startedUpdates() const { return started_; }

private:
    explicit AppUpdateClient(AppUpdateAnswer answer) : answer_(answer) {}
    void Later(std::function<void()> job);

    AppUpdateAnswer answer_;
    int infoRequests_ = 0;
    std::vector<StartedUpdate> started_;
};

} // namespace platform
