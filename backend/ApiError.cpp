/*
 * Builds the JSON envelopes that calls answer with. A failure travels as an ApiError carrying an
 * HTTP status and a separate error code; ErrorEnvelope turns the first into words through
 * StatusText and the second through ErrorName. SuccessEnvelope wraps a handler's result. Nothing
 * here keeps state, so the functions may run on several threads at once.
 */
#include "backend/ApiError.h"

namespace backend {

const char* ErrorName(ErrorCode code)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a code is added to the enum.
    switch (code) {
    case ErrorCode::UnkownError: return "UnkownError";
    case ErrorCode::InvalidParams: return "InvalidParams";
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::AccountBanned: return "AccountBanned";
    case ErrorCode::InvalidUsernameOrPassword: return "InvalidUsernameOrPassword";
    case ErrorCode::InvalidTitleId: return "InvalidTitleId";
    case ErrorCode::InvalidEmailAddress: return "InvalidEmailAddress";
    case ErrorCode::EmailAddressNotAvailable: return "EmailAddressNotAvailable";
    case ErrorCode::InvalidUsername: return "InvalidUsername";
    case ErrorCode::InvalidPassword: return "InvalidPassword";
    case ErrorCode::UsernameNotAvailable: return "UsernameNotAvailable";
    case ErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
    case ErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ErrorCode::NotAuthenticated: return "NotAuthenticated";
    case ErrorCode::NotAuthorized: return "NotAuthorized";
    case ErrorCode::InvalidSessionTicket: return "InvalidSessionTicket";
    case ErrorCode::InternalServerError: return "InternalServerError";
    case ErrorCode::LinkedDeviceAlreadyClaimed: return "LinkedDeviceAlreadyClaimed";
    case ErrorCode::DeviceAlreadyLinked: return "DeviceAlreadyLinked";
    case ErrorCode::ServiceUnavailable: return "ServiceUnavailable";
    case ErrorCode::CloudScriptNotFound: return "CloudScriptNotFound";
    case ErrorCode::InvalidEmailOrPassword: return "InvalidEmailOrPassword";
    case ErrorCode::DataLengthExceeded: return "DataLengthExceeded";
    case ErrorCode::TooManyKeys: return "TooManyKeys";
    case ErrorCode::StatisticNotFound: return "StatisticNotFound";
    case ErrorCode::APIClientRequestRateLimitExceeded: return "APIClientRequestRateLimitExceeded";
    case ErrorCode::ProfaneDisplayName: return "ProfaneDisplayName";
    case ErrorCode::EntityTokenMissing: return "EntityTokenMissing";
    case ErrorCode::EntityTokenInvalid: return "EntityTokenInvalid";
    case ErrorCode::EntityTokenExpired: return "EntityTokenExpired";
    case ErrorCode::EntityProfileVersionMismatch: return "EntityProfileVersionMismatch";
    case ErrorCode::DuplicateKeys: return "DuplicateKeys";
    case ErrorCode::NotAcceptable: return "NotAcceptable";
    case ErrorCode::Conflict: return "Conflict";
    }
    // Reached only by a number cast to ErrorCode that no case names; the caller still gets a valid
    // string, never null.
    return "InternalServerError";
}

// The message is kept by runtime_error and read back through what(). retryAfterSeconds starts
// empty; whoever throws sets it on the object first, as CheckLoginLimits does.
ApiError::ApiError(int status, ErrorCode errorCode, const std::string& message,
                   std::map<std::string, std::vector<std::string>> fieldDetails)
    : std::runtime_error(message)
    , httpStatus(status)
    , code(errorCode)
    , details(std::move(fieldDetails))
{
}

const char* StatusText(int httpStatus)
{
    switch (httpStatus) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 406: return "NotAcceptable";
    case 408: return "RequestTimeout";
    case 409: return "Conflict";
    case 413: return "RequestEntityTooLarge";
    case 414: return "RequestUriTooLong";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    // Unlisted numbers fall back by range: 502 gives InternalServerError, 418 gives BadRequest. A
    // success status other than 200 would need its own case.
    default: return httpStatus >= 500 ? "InternalServerError" : "BadRequest";
    }
}

nlohmann::ordered_json ErrorEnvelope(const ApiError& error)
{
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // fields in the answer.
    nlohmann::ordered_json envelope;
    envelope["code"] = error.httpStatus;
    envelope["status"] = StatusText(error.httpStatus);
    envelope["error"] = ErrorName(error.code);
    // The two numbers are independent: a login over its limit has code 429 with status
    // TooManyRequests, but errorCode 1199.
    envelope["errorCode"] = static_cast<int>(error.code);
    // This text reaches the client as it is, so whoever throws an ApiError must keep internal
    // causes out of its message.
    envelope["errorMessage"] = error.what();
    if (!error.details.empty()) {
        // The reference points into the envelope, and adding another field there may move its
        // storage. The details are therefore finished before retryAfterSeconds is added.
        auto& details = envelope["errorDetails"];
        for (const auto& [field, messages] : error.details) {
            details[field] = messages;
        }
    }
    // The field is left out when unset, not sent as null or 0.
    if (error.retryAfterSeconds) {
        envelope["retryAfterSeconds"] = *error.retryAfterSeconds;
    }
    return envelope;
}

nlohmann::ordered_json SuccessEnvelope(nlohmann::ordered_json data)
{
    nlohmann::ordered_json envelope;
    envelope["code"] = 200;
    envelope["status"] = "OK";
    // The result was taken by value and is moved in, so a large answer passed as a temporary is
    // not copied.
    envelope["data"] = std::move(data);
    return envelope;
}

} // namespace backend
