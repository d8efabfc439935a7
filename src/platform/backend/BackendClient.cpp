/*
 * Turns each backend operation into an HTTP request, sends it from a queue and brings the outcome
 * back to the main thread. A public method goes through BodyOf and Send, or Transfer for raw
 * files, and both end in Enqueue. The queued job sends the request and reads the answer into a
 * result or a BackendError, then posts a closure that calls the matching handler. Credentials live
 * in a shared session: they are copied into a request when the call is made and replaced when a
 * login's answer is delivered, so a call that needs one has to wait for the login's handler.
 */
#include "platform/backend/BackendClient.h"

#include "engine/core/MainThreadDispatcher.h"
#include "engine/storage/JsonText.h"
#include "platform/backend/RequestQueue.h"

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

// The session of the last login. Main thread only: calls read it, the
// delivery of a login's answer writes it.
struct BackendSession {
    // Empty means not logged in: IsClientLoggedIn and Send both test for that.
    std::string sessionTicket;
    // Apart from the ticket because a login's answer may come without it; operations that need it
    // then throw although the client counts as logged in.
    std::optional<std::string> entityToken;
    std::optional<EntityKey> entity;
};

// Every operation of the client, declared once with what it needs.
struct BackendOperation {
    // Picks the header Send adds: none, X-Authorization with the session ticket, or X-EntityToken
    // with the entity token.
    enum class Auth { None, SessionTicket, EntityToken };
    const char* path;
    Auth auth;
};

namespace {

using Auth = BackendOperation::Auth;
// Stands in for the HTTP status when the server was not reached and there is no real one to
// report.
constexpr int kHttpRequestTimeout = 408;
constexpr int kInvalidParamsCode = 1000; // the backend's own code for the same refusal

BackendError ConnectionError(const std::string& path, const std::string& failure) {
    BackendError error;
    error.UrlPath = path;
    error.HttpCode = kHttpRequestTimeout;
    error.HttpStatus = "Request Timeout";
    error.ErrorName = "ConnectionTimeout";
    error.ErrorCode = static_cast<int>(ClientErrorCode::ConnectionTimeout);
    error.ErrorMessage = kFailedToContactServer;
    // The transport's own words go in brackets behind the fixed message, so a handler that
    // compares the text should expect more than the constant.
    if (!failure.empty()) error.ErrorMessage += " (" + failure + ")";
    return error;
}

BackendError ParseError(const std::string& path, int httpCode, const std::string& what) {
    BackendError error;
    error.UrlPath = path;
    // The real HTTP status is kept, so a 200 with an unreadable body gives an error whose HttpCode
    // is 200. Handlers have to go by the error name or code, not by the status.
    error.HttpCode = httpCode;
    error.ErrorName = "JsonParseError";
    error.ErrorCode = static_cast<int>(ClientErrorCode::JsonParseError);
    error.ErrorMessage = std::string(kFailedToParseResponse) + ": " + what;
    return error;
}

// The backend's error envelope, read leniently: it is already an error, and
// whatever of it can be read helps more than a second error about its form.
BackendError ReadErrorEnvelope(const std::string& path, int httpCode, const Json& envelope) {
    BackendError error;
    error.UrlPath = path;
    // The transport's status is the starting value; a readable "code" in the envelope replaces it
    // further down.
    error.HttpCode = httpCode;
    const auto text = [&](const char* name) -> std::string {
        const auto it = envelope.find(name);
        return it != envelope.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Reads 64 bits first so the range can be tested before the narrowing. A value of 3000000000
    // does not fit an int and counts as absent: as "code" it leaves the HTTP status in place, as
    // "errorCode" it gives 0.
    const auto integer = [&](const char* name) -> std::optional<int> {
        const auto it = envelope.find(name);
        if (it == envelope.end() || !it->is_number_integer()) return std::nullopt;
        const auto value = it->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        return static_cast<int>(value);
    };
    if (const auto code = integer("code")) error.HttpCode = *code;
    error.HttpStatus = text("status");
    error.ErrorName = text("error");
    error.ErrorCode = integer("errorCode").value_or(0);
    error.ErrorMessage = text("errorMessage");
    error.RetryAfterSeconds = integer("retryAfterSeconds");
    const auto details = envelope.find("errorDetails");
    if (details != envelope.end() && details->is_object()) {
        for (const auto& [field, messages] : details->items()) {
            // Creates the field's entry even when no text follows, so the field's name is kept.
            // Both forms are read: "bad" gives a list of one, ["bad", 7, "used"] gives "bad" and
            // "used".
            auto& list = error.ErrorDetails[field];
            if (messages.is_string()) list.push_back(messages.get<std::string>());
            if (!messages.is_array()) continue;
            for (const auto& message : messages) {
                if (message.is_string()) list.push_back(message.get<std::string>());
            }
        }
    }
    return error;
}

// A cloud function that ran and failed: the backend answered 200, the
// function's error says what went wrong.
BackendError FunctionFailure(const std::string& path, int httpCode, const FunctionExecutionError& failure) {
    BackendError error;
    error.UrlPath = path;
    // This is the status of the call itself, 200 on the path that leads here, so the failure shows
    // in the error's name and message.
    error.HttpCode = httpCode;
    error.ErrorName = failure.Error;
    error.ErrorMessage = failure.Message;
    if (!failure.StackTrace.empty()) error.ErrorDetails["StackTrace"].push_back(failure.StackTrace);
    return error;
}

// Turns one HTTP answer into either the typed result or an error, testing from the outside in:
// reached, valid JSON, an object, status and code, then the fields. It works on its arguments
// alone, because it runs in the queued job and the session belongs to the main thread.
template <class Result>
std::variant<Result, BackendError> ReadAnswer(const std::string& path, const HttpAnswer& answer) {
    if (!answer.reached) return ConnectionError(path, answer.failure);
    const auto parsed = engine::ParseJsonText(answer.body);
    if (!parsed.ok()) return ParseError(path, answer.status, "the answer " + parsed.Describe());
    const Json& envelope = *parsed.value;
    if (!envelope.is_object()) return ParseError(path, answer.status, "the answer is not an object");
    const auto code = envelope.find("code");
    // The envelope has to agree with the HTTP status: a 200 answer whose code is 400, or the text
    // "200", is read as an error. An envelope without a code passes on the HTTP status alone.
    const bool envelopeOk = code == envelope.end() || (code->is_number_integer() && code->get<std::int64_t>() == 200);
    if (answer.status != 200 || !envelopeOk) return ReadErrorEnvelope(path, answer.status, envelope);
    // An absent or null data is read as an empty object, so FromJson decides whether the result
    // can do without its fields. The conditional yields a temporary, and binding it to the
    // reference keeps it alive to the end of the function.
    const auto data = envelope.find("data");
    // A call without result fields may leave data out.
    const Json& fields = data == envelope.end() || data->is_null() ? Json::object() : *data;
    // A field that does not fit the result makes FromJson throw. The fault becomes a parse error
    // here, so it reaches the caller's error handler like other bad answers.
    try {
        Result result;
        FromJson(fields, result);
        // Tested at compile time, since this result alone is checked for an Error of its own.
        // Without the branch a failed cloud function would go to onSuccess.
        if constexpr (std::is_same_v<Result, ExecuteFunctionResult>) {
            if (result.Error) return FunctionFailure(path, answer.status, *result.Error);
        }
        return result;
    } catch (const BackendAnswerFault& fault) {
        return ParseError(path, answer.status, fault.what());
    }
}

// The answer of a raw file transfer: its bytes on 2xx. Otherwise the
// envelope's error when the body is one, else `failure` with the status.
std::variant<std::string, BackendError> ReadTransfer(const std::string& path, const HttpAnswer& answer,
                                                     ClientErrorCode failure) {
    if (!answer.reached) return ConnectionError(path, answer.failure);
    // Any 2xx counts, not just 200, and the body is passed on unparsed because a file has no
    // envelope.
    if (answer.status >= 200 && answer.status < 300) return answer.body;
    const auto parsed = engine::ParseJsonText(answer.body);
    // A body that is not a JSON object, such as a proxy's HTML page, leaves a blank error for the
    // lines below to fill. A PUT answered 403 with such a page becomes "UploadFailed" with "Upload
    // failed with HTTP status 403".
    BackendError error = parsed.ok() && parsed.value->is_object() ? ReadErrorEnvelope(path, answer.status, *parsed.value)
                                                                  : BackendError{};
    error.UrlPath = path;
    if (error.HttpCode == 0) error.HttpCode = answer.status;
    const bool upload = failure == ClientErrorCode::UploadFailed;
    // Name and code are filled in together, so an envelope that names its error keeps its own code
    // as well.
    if (error.ErrorName.empty()) {
        error.ErrorName = upload ? "UploadFailed" : "DownloadFailed";
        error.ErrorCode = static_cast<int>(failure);
    }
    if (error.ErrorMessage.empty()) {
        error.ErrorMessage = std::string(upload ? "Upload" : "Download") + " failed with HTTP status " +
                             std::to_string(answer.status);
    }
    return error;
}

// A login or recovery mail that names no title goes for the client's.
template <class Request>
Json BodyOf(const Request& request, const std::string& titleId) {
    // Decided at compile time: a request type without a TitleId member goes straight to ToJson. A
    // title the caller has set is kept; otherwise a copy gets the client's, because the request
    // may be a const reference to the caller's object.
    if constexpr (requires { request.TitleId; }) {
        if (request.TitleId.empty()) {
            Request named = request;
            named.TitleId = titleId;
            return ToJson(named);
        }
    }
    return ToJson(request);
}

} // namespace

// The settings are copied into the first argument, not moved. The order in which arguments are
// evaluated is not fixed, so a move could empty baseUrl before the transport is made from it.
BackendClient::BackendClient(BackendSettings settings)
    : BackendClient(settings, MakeHttplibTransport(settings.baseUrl, settings.timeout)) {}

BackendClient::BackendClient(BackendSettings settings, std::unique_ptr<IBackendTransport> transport)
    : settings_(std::move(settings)),
      session_(std::make_shared<BackendSession>()),
      transport_(std::move(transport)),
      queue_(std::make_unique<RequestQueue>()) {
    // Refused here, on the caller's thread, because otherwise the null pointer would first be used
    // inside a queued job.
    if (!transport_) throw std::invalid_argument("BackendClient needs a transport");
}

// Queued jobs point at the transport without owning it, so the queue has to be done with them
// before the transport is destroyed. Closures already posted to the main thread hold the session
// by shared pointer and do not need the client.
BackendClient::~BackendClient() = default;

bool BackendClient::IsClientLoggedIn() const { return !session_->sessionTicket.empty(); }

// An idle queue means the requests were sent and their answers posted. The handlers still wait for
// the main thread to run the dispatcher, so true does not mean they have been called.
bool BackendClient::Flush(std::chrono::milliseconds budget) { return queue_->WaitIdle(budget); }

std::optional<EntityKey> BackendClient::CurrentEntity() const { return session_->entity; }

template <class Result>
void BackendClient::Send(const BackendOperation& operation, const Json& body, ResultCallback<Result> onSuccess,
                         ErrorCallback onError) {
    HttpRequest request;
    request.path = operation.path;
    // The credential is tested and copied now, on the calling thread. A missing one throws before
    // anything is queued, and neither handler is called. A request already queued keeps the ticket
    // it was given, even when a later login replaces the session's.
    if (operation.auth == Auth::SessionTicket) {
        if (session_->sessionTicket.empty()) throw ClientNotLoggedIn();
        request.headers.emplace_back("X-Authorization", session_->sessionTicket);
    } else if (operation.auth == Auth::EntityToken) {
        if (!session_->entityToken) throw ClientNotLoggedIn();
        request.headers.emplace_back("X-EntityToken", *session_->entityToken);
    }
    // Writing the text here rather than in the queued job lets a bad request throw to the caller
    // that made it.
    try {
        request.body = body.dump();
    } catch (const Json::type_error&) {
        // The one way a record cannot be written: a text that is not UTF-8.
        throw std::invalid_argument(std::string(operation.path) + ": the request holds text that is not UTF-8");
    }
    Enqueue<Result>(
        std::move(request),
        [path = std::string(operation.path)](const HttpAnswer& answer) { return ReadAnswer<Result>(path, answer); },
        std::move(onSuccess), std::move(onError));
}

void BackendClient::Transfer(HttpMethod method, const std::string& url, std::string bytes,
                             ResultCallback<std::string> onSuccess, ErrorCallback onError) {
    // Errors name the path without its query: a file URL's query may carry
    // the credential that opens it, and error reports go to logs.
    const auto shown = [](std::string_view text) {
        // Without a query or fragment find_first_of gives npos and the whole text stays.
        // "/files/a.bin?sig=abc" is shown as "/files/a.bin".
        std::string path(text.substr(0, text.find_first_of("?#")));
        for (char& c : path) {
            // Keeps printable ASCII and nothing else. Bytes from 0x80 up are caught whether char
            // is signed or not: they are either below the space or above the tilde.
            if (c < ' ' || c > '~') c = '?';
        }
        return path;
    };
    // A URL outside the base address gives no path and ends in the refusal below, so the entity
    // token added further down is not sent to another host.
    auto path = PathOnBase(settings_.baseUrl, url);
    if (!path) {
        BackendError error;
        error.UrlPath = shown(url);
        error.HttpCode = 400;
        error.HttpStatus = "BadRequest";
        error.ErrorName = "InvalidParams";
        error.ErrorCode = kInvalidParamsCode;
        error.ErrorMessage = "The URL is not on this backend";
        // Through the queue all the same, so the refusal reaches the game in
        // call order like every other answer.
        queue_->Push([error = std::move(error), onError = std::move(onError)]() mutable {
            engine::MainThreadDispatcher::Post([error = std::move(error), onError = std::move(onError)] {
                if (onError) onError(error);
            });
        });
        return;
    }
    HttpRequest request;
    request.method = method;
    request.path = std::move(*path);
    // Unlike in Send, a missing token is no error here: the transfer goes out without the header,
    // and the server decides.
    if (session_->entityToken) request.headers.emplace_back("X-EntityToken", *session_->entityToken);
    const bool upload = method == HttpMethod::Put;
    if (upload) {
        request.body = std::move(bytes);
        request.contentType = "application/octet-stream";
    }
    // Taken before the request is moved away below; afterwards its path could no longer be relied
    // on.
    std::string errorPath = shown(request.path);
    Enqueue<std::string>(
        std::move(request),
        [path = std::move(errorPath), upload](const HttpAnswer& answer) {
            return ReadTransfer(path, answer, upload ? ClientErrorCode::UploadFailed : ClientErrorCode::DownloadFailed);
        },
        std::move(onSuccess), std::move(onError));
}

// The road shared by Send and Transfer. The sending and the read function run in the queued job,
// the session update and the handlers on the main thread. The read function therefore must not
// touch the session or the game's state.
template <class Result, class Read>
void BackendClient::Enqueue(HttpRequest request, Read read, ResultCallback<Result> onSuccess, ErrorCallback onError) {
    // The session is held by shared pointer because the posted closure may run after the client
    // has gone. The transport is a plain pointer, used in the job itself and not in that closure.
    queue_->Push([transport = transport_.get(), request = std::move(request), read = std::move(read),
                  session = session_, onSuccess = std::move(onSuccess), onError = std::move(onError)]() mutable {
        HttpAnswer answer;
        try {
            answer = transport->Send(request);
        } catch (const std::exception& error) {
            // An exception from the transport is turned into an answer that carries its text, so
            // the call still ends in a handler and the exception does not leave the job.
            answer = HttpAnswer{};
            answer.failure = error.what();
        }
        // Parsing happens in the job, so a large answer does not hold up a frame.
        std::variant<Result, BackendError> outcome = read(answer);
        // The handlers move on with the answer, so nothing of the game's is
        // left to be destroyed on this thread.
        engine::MainThreadDispatcher::Post([outcome = std::move(outcome), session = std::move(session),
                                            onSuccess = std::move(onSuccess), onError = std::move(onError)] {
            if (const auto* result = std::get_if<Result>(&outcome)) {
                if constexpr (std::is_same_v<Result, LoginResult>) {
                    // Before the handler: what it calls next already goes
                    // with the new login.
                    session->sessionTicket = result->SessionTicket;
                    // Cleared before the new values are looked at: a login without an entity token
                    // would otherwise leave the previous player's token and entity in use.
                    session->entityToken.reset();
                    session->entity.reset();
                    if (result->EntityToken) {
                        session->entityToken = result->EntityToken->EntityToken;
                        session->entity = result->EntityToken->Entity;
                    }
                }
                // An empty handler is allowed; a login made without one has still updated the
                // session by this point.
                if (onSuccess) onSuccess(*result);
            } else if (onError) {
                onError(std::get<BackendError>(outcome));
            }
        });
    });
}

// Every operation in one line: its method, its path (from its name) and the
// credential it needs, so no method can send to another's path.
#define TICKS_BACKEND_OPERATION(Name, Api, Credential, Request, Result)                                         \
    void BackendClient::Name(Request request, ResultCallback<Result> onSuccess, ErrorCallback onError) {        \
        static constexpr BackendOperation operation{"/" Api "/" #Name, Auth::Credential};                         \
        Send(operation, BodyOf(request, settings_.titleId), std::move(onSuccess), std::move(onError));            \
    }

// GetTime, for example, posts to "/Client/GetTime" with the session ticket. The four logins and
// the recovery mail use None, because they have to work before there is a session. The result type
// in the last column selects the FromJson that reads the answer, and LoginResult also triggers the
// session update in Enqueue.
TICKS_BACKEND_OPERATION(LoginWithCustomID, "Client", None, LoginWithCustomIDRequest, LoginResult)
TICKS_BACKEND_OPERATION(LoginWithAndroidDeviceID, "Client", None, LoginWithAndroidDeviceIDRequest, LoginResult)
TICKS_BACKEND_OPERATION(LoginWithIOSDeviceID, "Client", None, LoginWithIOSDeviceIDRequest, LoginResult)
TICKS_BACKEND_OPERATION(LoginWithEmailAddress, "Client", None, const LoginWithEmailAddressRequest&, LoginResult)
TICKS_BACKEND_OPERATION(SendAccountRecoveryEmail, "Client", None, const SendAccountRecoveryEmailRequest&,
                        SendAccountRecoveryEmailResult)
TICKS_BACKEND_OPERATION(GetUserData, "Client", SessionTicket, const GetUserDataRequest&, GetUserDataResult)
TICKS_BACKEND_OPERATION(UpdateUserData, "Client", SessionTicket, const UpdateUserDataRequest&, UpdateUserDataResult)
TICKS_BACKEND_OPERATION(GetTitleData, "Client", SessionTicket, const GetTitleDataRequest&, GetTitleDataResult)
TICKS_BACKEND_OPERATION(GetTime, "Client", SessionTicket, const GetTimeRequest&, GetTimeResult)
TICKS_BACKEND_OPERATION(GetPushMessages, "Client", SessionTicket, const GetPushMessagesRequest&, GetPushMessagesResult)
TICKS_BACKEND_OPERATION(AddUsernamePassword, "Client", SessionTicket, const AddUsernamePasswordRequest&,
                        AddUsernamePasswordResult)
TICKS_BACKEND_OPERATION(LinkAndroidDeviceID, "Client", SessionTicket, const LinkAndroidDeviceIDRequest&,
                        LinkAndroidDeviceIDResult)
TICKS_BACKEND_OPERATION(LinkIOSDeviceID, "Client", SessionTicket, const LinkIOSDeviceIDRequest&, LinkIOSDeviceIDResult)
TICKS_BACKEND_OPERATION(LinkCustomID, "Client", SessionTicket, const LinkCustomIDRequest&, LinkCustomIDResult)
TICKS_BACKEND_OPERATION(UpdatePlayerStatistics, "Client", SessionTicket, const UpdatePlayerStatisticsRequest&,
                        UpdatePlayerStatisticsResult)
TICKS_BACKEND_OPERATION(GetLeaderboardAroundPlayer, "Client", SessionTicket, const GetLeaderboardAroundPlayerRequest&,
                        GetLeaderboardAroundPlayerResult)
TICKS_BACKEND_OPERATION(OpenTrade, "Client", SessionTicket, const OpenTradeRequest&, OpenTradeResponse)
TICKS_BACKEND_OPERATION(AcceptTrade, "Client", SessionTicket, const AcceptTradeRequest&, AcceptTradeResponse)
TICKS_BACKEND_OPERATION(CancelTrade, "Client", SessionTicket, const CancelTradeRequest&, CancelTradeResponse)
TICKS_BACKEND_OPERATION(GetUserInventory, "Client", SessionTicket, const GetUserInventoryRequest&,
                        GetUserInventoryResult)
TICKS_BACKEND_OPERATION(ExecuteFunction, "CloudScript", EntityToken, const ExecuteFunctionRequest&,
                        ExecuteFunctionResult)
TICKS_BACKEND_OPERATION(InitiateFileUploads, "File", EntityToken, const InitiateFileUploadsRequest&,
                        InitiateFileUploadsResponse)
TICKS_BACKEND_OPERATION(FinalizeFileUploads, "File", EntityToken, const FinalizeFileUploadsRequest&,
                        FinalizeFileUploadsResponse)
TICKS_BACKEND_OPERATION(AbortFileUploads, "File", EntityToken, const AbortFileUploadsRequest&, AbortFileUploadsResponse)
TICKS_BACKEND_OPERATION(DeleteFiles, "File", EntityToken, const DeleteFilesRequest&, DeleteFilesResponse)
TICKS_BACKEND_OPERATION(GetFiles, "File", EntityToken, const GetFilesRequest&, GetFilesResponse)

#undef TICKS_BACKEND_OPERATION

void BackendClient::PutFile(const std::string& uploadUrl, std::string bytes, std::function<void()> onSuccess,
                            ErrorCallback onError) {
    // An upload's answer body is of no use to the caller, so the wrapper drops it and calls the
    // handler without arguments. The wrapper itself is never empty, which is why it tests
    // onSuccess.
    Transfer(HttpMethod::Put, uploadUrl, std::move(bytes),
             [onSuccess = std::move(onSuccess)](const std::string&) {
                 if (onSuccess) onSuccess();
             },
             std::move(onError));
}

void BackendClient::GetFile(const std::string& downloadUrl, ResultCallback<std::string> onSuccess,
                            ErrorCallback onError) {
    // The empty bytes are not sent: Transfer fills a body and content type for PUT only. On
    // success the handler gets the file's content as one string, held in memory as a whole.
    Transfer(HttpMethod::Get, downloadUrl, {}, std::move(onSuccess), std::move(onError));
}

} // namespace platform
