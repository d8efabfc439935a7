#pragma once

// PlayFabConnection: the backend client and the device facts the game's
// backend modules send their requests through. The program hands both in at
// start; until then (and in tests that need no backend) there is no client,
// and every request answers at once with the error NoBackendClient, so each
// operation takes its own failure path as it would with the backend
// unreachable.
//
// Ask turns one client call, which answers through two handlers on the main
// thread, into one awaitable task of its outcome. The call is made at once;
// an error the client throws while sending (its own not-logged-in refusal)
// reaches the caller of Ask.

#include "engine/app/DeviceInfo.h"
#include "engine/async/Task.h"
#include "platform/backend/BackendClient.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

// Absent, empty and white-space-only texts count as none: ids and names.
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// What one backend call came back with: its result, or the error.
template <class Result>
struct BackendAnswer {
    std::optional<Result> result;
    std::optional<platform::BackendError> error;

    bool ok() const { return result.has_value(); }
};

class PlayFabConnection {
public:
    static void Set(std::shared_ptr<platform::BackendClient> client,
                    std::shared_ptr<const engine::IDeviceInfo> device);
    // Null while none was handed in.
    static platform::BackendClient* Client();
    static const engine::IDeviceInfo& Device();
    // The title id logins name.
    static const std::string& TitleId();

    // start(onSuccess, onError) makes the call on the client.
    template <class Result, class Start>
    static engine::Task<BackendAnswer<Result>> Ask(Start&& start) {
        engine::TaskCompletionSource<BackendAnswer<Result>> source;
        engine::Task<BackendAnswer<Result>> task = source.task();
        platform::BackendClient* client = Client();
        if (client == nullptr) {
            source.SetResult(BackendAnswer<Result>{std::nullopt, NoBackendClient()});
            return task;
        }
        try {
            std::forward<Start>(start)(
                *client,
                [source](const Result& result) mutable {
                    source.TrySetResult(BackendAnswer<Result>{result, std::nullopt});
                },
                [source](const platform::BackendError& error) mutable {
                    source.TrySetResult(BackendAnswer<Result>{std::nullopt, error});
                });
        } catch (...) {
            // The refusal goes to the caller; the task nobody will see is
            // settled quietly, or its abandonment would be logged as well.
            source.TrySetResult(BackendAnswer<Result>{});
            throw;
        }
        return task;
    }

    // The error of a request made with no client.
    static platform::BackendError NoBackendClient();

    static void ResetForTests();
};

} // namespace game
