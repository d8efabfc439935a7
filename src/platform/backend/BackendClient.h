#pragma once

// BackendClient: the game's client of its backend, speaking the backend's
// REST shape. One client is one session.
//
// Does:
//   - the operations below, by their published names and records: a POST of
//     the request's JSON to <base>/Client/<Operation>;
//   - sends them on its own worker thread, in the order they were called;
//   - delivers every answer, success or error, on the main thread through
//     the engine's dispatcher (so inside a later frame, never inside the
//     call), the success handler with the result record, the error handler
//     with a BackendError;
//   - keeps the session ticket and entity token of the last successful
//     login (taken before that login's success handler runs) and sends them
//     in X-Authorization and X-EntityToken;
//   - turns a call that got no answer (refused, timed out after 10 s) into
//     the error ConnectionTimeout (HTTP 408, "Failed to contact server"),
//     and an answer it cannot read into JsonParseError.
// Does not:
//   - retry; a failed call reaches its error handler once;
//   - send an operation that needs a login while it holds none: the call
//     throws ClientNotLoggedIn and nothing is sent;
//   - keep the session anywhere but in memory.
//
// Lifetime: made, called and destroyed on the main thread. Destroying it
// waits for the request on the wire (at most the timeout) and drops the
// unsent ones without calling their handlers; an answer already posted to
// the dispatcher is still delivered.

#include "platform/backend/BackendError.h"
#include "platform/backend/BackendModels.h"
#include "platform/backend/BackendTransport.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct BackendSettings {
    std::string baseUrl; // "http://127.0.0.1:PORT"
    std::string titleId; // put in every login that names none
    std::chrono::milliseconds timeout = kClientTimeout;
};

template <class Result>
using ResultCallback = std::function<void(const Result&)>;
using ErrorCallback = std::function<void(const BackendError&)>;

class RequestQueue;
struct BackendSession;
struct BackendOperation;

class BackendClient {
public:
    // Speaks HTTP to settings.baseUrl (checked: std::invalid_argument).
    explicit BackendClient(BackendSettings settings);
    // Speaks through the given transport (tests).
    BackendClient(BackendSettings settings, std::unique_ptr<IBackendTransport> transport);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // Logins need no session; a success makes its session the client's.
    void LoginWithCustomID(LoginWithCustomIDRequest request, ResultCallback<LoginResult> onSuccess,
                           ErrorCallback onError);
    void LoginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request, ResultCallback<LoginResult> onSuccess,
                                  ErrorCallback onError);
    void LoginWithIOSDeviceID(LoginWithIOSDeviceIDRequest request, ResultCallback<LoginResult> onSuccess,
                              ErrorCallback onError);

    // These need a login (ClientNotLoggedIn otherwise).
    void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                     ErrorCallback onError);
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                        ErrorCallback onError);
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                      ErrorCallback onError);
    void GetTime(const GetTimeRequest& request, ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError);

    // A login's answer has been delivered and taken.
    bool IsClientLoggedIn() const;
    // The entity of the last login, when it named one.
    std::optional<EntityKey> CurrentEntity() const;
    const BackendSettings& settings() const { return settings_; }

private:
    template <class Result>
    void Send(const BackendOperation& operation, const Json& body, ResultCallback<Result> onSuccess, ErrorCallback onError);

    BackendSettings settings_;
    std::shared_ptr<BackendSession> session_;
    std::unique_ptr<IBackendTransport> transport_;
    std::unique_ptr<RequestQueue> queue_; // after the transport: goes first
};

} // namespace platform
