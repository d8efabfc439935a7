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
    std::string sessionTicket;
    std::optional<std::string> entityToken;
    std::optional<EntityKey> entity;
};

// Every operation of the client, declared once with what it needs.
struct BackendOperation {
    enum class Auth { None, SessionTicket, EntityToken };
    const char* path;
    Auth auth;
};

namespace {

using Auth = BackendOperation::Auth;
constexpr int kHttpRequestTimeout = 408;

BackendError ConnectionError(const std::string& path, const std::string& failure) {
    BackendError error;
    error.UrlPath = path;
    error.HttpCode = kHttpRequestTimeout;
    error.HttpStatus = "Request Timeout";
    error.ErrorName = "ConnectionTimeout";
    error.ErrorCode = static_cast<int>(ClientErrorCode::ConnectionTimeout);
    error.ErrorMessage = kFailedToContactServer;
    if (!failure.empty()) error.ErrorMessage += " (" + failure + ")";
    return error;
}

BackendError ParseError(const std::string& path, int httpCode, const std::string& what) {
    BackendError error;
    error.UrlPath = path;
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
    error.HttpCode = httpCode;
    const auto text = [&](const char* name) -> std::string {
        const auto it = envelope.find(name);
        return it != envelope.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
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

template <class Result>
std::variant<Result, BackendError> ReadAnswer(const std::string& path, const HttpAnswer& answer) {
    if (!answer.reached) return ConnectionError(path, answer.failure);
    const auto parsed = engine::ParseJsonText(answer.body);
    if (!parsed.ok()) return ParseError(path, answer.status, "the answer " + parsed.Describe());
    const Json& envelope = *parsed.value;
    if (!envelope.is_object()) return ParseError(path, answer.status, "the answer is not an object");
    const auto code = envelope.find("code");
    const bool envelopeOk = code == envelope.end() || (code->is_number_integer() && code->get<std::int64_t>() == 200);
    if (answer.status != 200 || !envelopeOk) return ReadErrorEnvelope(path, answer.status, envelope);
    const auto data = envelope.find("data");
    // A call without result fields may leave data out.
    const Json& fields = data == envelope.end() || data->is_null() ? Json::object() : *data;
    try {
        Result result;
        FromJson(fields, result);
        return result;
    } catch (const BackendAnswerFault& fault) {
        return ParseError(path, answer.status, fault.what());
    }
}

constexpr BackendOperation kLoginWithCustomID{"/Client/LoginWithCustomID", Auth::None};
constexpr BackendOperation kLoginWithAndroidDeviceID{"/Client/LoginWithAndroidDeviceID", Auth::None};
constexpr BackendOperation kLoginWithIOSDeviceID{"/Client/LoginWithIOSDeviceID", Auth::None};
constexpr BackendOperation kGetUserData{"/Client/GetUserData", Auth::SessionTicket};
constexpr BackendOperation kUpdateUserData{"/Client/UpdateUserData", Auth::SessionTicket};
constexpr BackendOperation kGetTitleData{"/Client/GetTitleData", Auth::SessionTicket};
constexpr BackendOperation kGetTime{"/Client/GetTime", Auth::SessionTicket};

} // namespace

BackendClient::BackendClient(BackendSettings settings)
    : BackendClient(settings, MakeHttplibTransport(settings.baseUrl, settings.timeout)) {}

BackendClient::BackendClient(BackendSettings settings, std::unique_ptr<IBackendTransport> transport)
    : settings_(std::move(settings)),
      session_(std::make_shared<BackendSession>()),
      transport_(std::move(transport)),
      queue_(std::make_unique<RequestQueue>()) {
    if (!transport_) throw std::invalid_argument("BackendClient needs a transport");
}

BackendClient::~BackendClient() = default;

bool BackendClient::IsClientLoggedIn() const { return !session_->sessionTicket.empty(); }

std::optional<EntityKey> BackendClient::CurrentEntity() const { return session_->entity; }

template <class Result>
void BackendClient::Send(const BackendOperation& operation, const Json& body, ResultCallback<Result> onSuccess,
                         ErrorCallback onError) {
    HttpPost post;
    post.path = operation.path;
    if (operation.auth == Auth::SessionTicket) {
        if (session_->sessionTicket.empty()) throw ClientNotLoggedIn();
        post.headers.emplace_back("X-Authorization", session_->sessionTicket);
    } else if (operation.auth == Auth::EntityToken) {
        if (!session_->entityToken) throw ClientNotLoggedIn();
        post.headers.emplace_back("X-EntityToken", *session_->entityToken);
    }
    try {
        post.body = body.dump();
    } catch (const Json::type_error&) {
        // The one way a record cannot be written: a text that is not UTF-8.
        throw std::invalid_argument(std::string(operation.path) + ": the request holds text that is not UTF-8");
    }
    queue_->Push([transport = transport_.get(), post = std::move(post), session = session_,
                  onSuccess = std::move(onSuccess), onError = std::move(onError)]() mutable {
        HttpAnswer answer;
        try {
            answer = transport->Post(post);
        } catch (const std::exception& error) {
            answer = HttpAnswer{};
            answer.failure = error.what();
        }
        auto outcome = ReadAnswer<Result>(post.path, answer);
        // The handlers move on with the answer, so nothing of the game's is
        // left to be destroyed on this thread.
        engine::MainThreadDispatcher::Post([outcome = std::move(outcome), session = std::move(session),
                                            onSuccess = std::move(onSuccess), onError = std::move(onError)] {
            if (const auto* result = std::get_if<Result>(&outcome)) {
                if constexpr (std::is_same_v<Result, LoginResult>) {
                    session->sessionTicket = result->SessionTicket;
                    session->entityToken.reset();
                    session->entity.reset();
                    if (result->EntityToken) {
                        session->entityToken = result->EntityToken->EntityToken;
                        session->entity = result->EntityToken->Entity;
                    }
                }
                if (onSuccess) onSuccess(*result);
            } else if (onError) {
                onError(std::get<BackendError>(outcome));
            }
        });
    });
}

namespace {

template <class Request>
Request WithTitleId(Request request, const std::string& titleId) {
    if (request.TitleId.empty()) request.TitleId = titleId;
    return request;
}

} // namespace

void BackendClient::LoginWithCustomID(LoginWithCustomIDRequest request, ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
    Send(kLoginWithCustomID, ToJson(WithTitleId(std::move(request), settings_.titleId)), std::move(onSuccess),
         std::move(onError));
}

void BackendClient::LoginWithAndroidDeviceID(LoginWithAndroidDeviceIDRequest request,
                                             ResultCallback<LoginResult> onSuccess, ErrorCallback onError) {
    Send(kLoginWithAndroidDeviceID, ToJson(WithTitleId(std::move(request), settings_.titleId)), std::move(onSuccess),
         std::move(onError));
}

void BackendClient::LoginWithIOSDeviceID(LoginWithIOSDeviceIDRequest request, ResultCallback<LoginResult> onSuccess,
                                         ErrorCallback onError) {
    Send(kLoginWithIOSDeviceID, ToJson(WithTitleId(std::move(request), settings_.titleId)), std::move(onSuccess),
         std::move(onError));
}

void BackendClient::GetUserData(const GetUserDataRequest& request, ResultCallback<GetUserDataResult> onSuccess,
                                ErrorCallback onError) {
    Send(kGetUserData, ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdateUserData(const UpdateUserDataRequest& request,
                                   ResultCallback<UpdateUserDataResult> onSuccess, ErrorCallback onError) {
    Send(kUpdateUserData, ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::GetTitleData(const GetTitleDataRequest& request, ResultCallback<GetTitleDataResult> onSuccess,
                                 ErrorCallback onError) {
    Send(kGetTitleData, ToJson(request), std::move(onSuccess), std::move(onError));
}

void BackendClient::GetTime(const GetTimeRequest& request, ResultCallback<GetTimeResult> onSuccess,
                            ErrorCallback onError) {
    Send(kGetTime, ToJson(request), std::move(onSuccess), std::move(onError));
}

} // namespace platform
