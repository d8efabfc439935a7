#pragma once

// BackendClient: the game's client of its backend, speaking the backend's
// REST shape. One client is one session.
//
// Does:
//   - the operations below, by their published names and records: a POST of
//     the request's JSON to <base>/Client/<Operation> (the session ticket in
//     X-Authorization), <base>/CloudScript/ExecuteFunction and
//     <base>/File/<Operation> (the entity token in X-EntityToken);
//   - a cloud function's own failure, which comes inside a 200 answer, goes
//     to the error handler with the function's error name and message;
//   - PutFile and GetFile move a file's bytes to and from the URLs the file
//     calls hand out, but only when such a URL names the client's own base
//     address (scheme, host and port): any other reaches the error handler
//     as InvalidParams and nothing is sent, so an answer cannot point the
//     game at a host of its choosing;
//   - sends them all, file transfers included, on its own worker thread in
//     the order they were called;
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
    std::string titleId; // put in every login and recovery mail that names none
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
    void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request, ResultCallback<LoginResult> onSuccess,
                               ErrorCallback onError);
    // Needs no session either.
    void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                  ResultCallback<SendAccountRecoveryEmailResult> onSuccess, ErrorCallback onError);

    // These need a login (ClientNotLoggedIn otherwise).
    void GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                     ErrorCallback onError);
    void UpdateUserData(const UpdateUserDataRequest& request, ResultCallback<UpdateUserDataResult> onSuccess,
                        ErrorCallback onError);
    void GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                      ErrorCallback onError);
    void GetTime(const GetTimeRequest& request, ResultCallback<GetTimeResult> onSuccess, ErrorCallback onError);
    // This game's own call: the player's queued push messages, each once.
    void GetPushMessages(const GetPushMessagesRequest& request, ResultCallback<GetPushMessagesResult> onSuccess,
                         ErrorCallback onError);

    void AddUsernamePassword(const AddUsernamePasswordRequest& request,
                             ResultCallback<AddUsernamePasswordResult> onSuccess, ErrorCallback onError);
    void LinkAndroidDeviceID(const LinkAndroidDeviceIDRequest& request,
                             ResultCallback<LinkAndroidDeviceIDResult> onSuccess, ErrorCallback onError);
    void LinkIOSDeviceID(const LinkIOSDeviceIDRequest& request, ResultCallback<LinkIOSDeviceIDResult> onSuccess,
                         ErrorCallback onError);
    void LinkCustomID(const LinkCustomIDRequest& request, ResultCallback<LinkCustomIDResult> onSuccess,
                      ErrorCallback onError);

    void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                ResultCallback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError);
    void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                    ResultCallback<GetLeaderboardAroundPlayerResult> onSuccess, ErrorCallback onError);

    void OpenTrade(const OpenTradeRequest& request, ResultCallback<OpenTradeResponse> onSuccess, ErrorCallback onError);
    void AcceptTrade(const AcceptTradeRequest& request, ResultCallback<AcceptTradeResponse> onSuccess,
                     ErrorCallback onError);
    void CancelTrade(const CancelTradeRequest& request, ResultCallback<CancelTradeResponse> onSuccess,
                     ErrorCallback onError);
    void GetUserInventory(const GetUserInventoryRequest& request, ResultCallback<GetUserInventoryResult> onSuccess,
                          ErrorCallback onError);

    // These need the entity token of a login (ClientNotLoggedIn otherwise).
    void ExecuteFunction(const ExecuteFunctionRequest& request, ResultCallback<ExecuteFunctionResult> onSuccess,
                         ErrorCallback onError);
    void InitiateFileUploads(const InitiateFileUploadsRequest& request,
                             ResultCallback<InitiateFileUploadsResponse> onSuccess, ErrorCallback onError);
    void FinalizeFileUploads(const FinalizeFileUploadsRequest& request,
                             ResultCallback<FinalizeFileUploadsResponse> onSuccess, ErrorCallback onError);
    void AbortFileUploads(const AbortFileUploadsRequest& request, ResultCallback<AbortFileUploadsResponse> onSuccess,
                          ErrorCallback onError);
    void DeleteFiles(const DeleteFilesRequest& request, ResultCallback<DeleteFilesResponse> onSuccess,
                     ErrorCallback onError);
    void GetFiles(const GetFilesRequest& request, ResultCallback<GetFilesResponse> onSuccess, ErrorCallback onError);

    // The bytes of a file, by HTTP PUT (application/octet-stream) to an
    // upload URL and by HTTP GET from a download URL. Need no session; the
    // entity token goes along when the client holds one. An answer other
    // than 2xx is an error named by its envelope, else UploadFailed or
    // DownloadFailed.
    void PutFile(const std::string& uploadUrl, std::string bytes, std::function<void()> onSuccess,
                 ErrorCallback onError);
    void GetFile(const std::string& downloadUrl, ResultCallback<std::string> onSuccess, ErrorCallback onError);

    // A login's answer has been delivered and taken.
    bool IsClientLoggedIn() const;
    // Waits until every call made so far has been sent and answered (its
    // handlers posted to the dispatcher), or the budget is spent; true when
    // nothing was left. For a program that is about to end.
    bool Flush(std::chrono::milliseconds budget);
    // The entity of the last login, when it named one.
    std::optional<EntityKey> CurrentEntity() const;
    const BackendSettings& settings() const { return settings_; }

private:
    template <class Result>
    void Send(const BackendOperation& operation, const Json& body, ResultCallback<Result> onSuccess, ErrorCallback onError);
    // The raw file transfers: the URL checked, then queued like any call.
    void Transfer(HttpMethod method, const std::string& url, std::string bytes, ResultCallback<std::string> onSuccess,
                  ErrorCallback onError);
    // Queues the request; its answer is read on the worker by `read` and
    // delivered on the main thread.
    template <class Result, class Read>
    void Enqueue(HttpRequest request, Read read, ResultCallback<Result> onSuccess, ErrorCallback onError);

    BackendSettings settings_;
    std::shared_ptr<BackendSession> session_;
    std::unique_ptr<IBackendTransport> transport_;
    std::unique_ptr<RequestQueue> queue_; // after the transport: goes first
};

} // namespace platform
