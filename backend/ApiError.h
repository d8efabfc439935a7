#pragma once

// The error side of the hosted backend's envelope: every failure of a call is
// one ApiError, turned into the answer by one function.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

// The published error names and numbers this server answers with (the
// misspelt UnkownError is the published name).
enum class ErrorCode {
    UnkownError = 500,
    InvalidParams = 1000,
    AccountNotFound = 1001,
    AccountBanned = 1002,
    InvalidUsernameOrPassword = 1003,
    InvalidTitleId = 1004,
    InvalidEmailAddress = 1005,
    EmailAddressNotAvailable = 1006,
    InvalidUsername = 1007,
    InvalidPassword = 1008,
    UsernameNotAvailable = 1009,
    AccountAlreadyLinked = 1011,
    NameNotAvailable = 1058,
    NotAuthenticated = 1074,
    NotAuthorized = 1089,
    InvalidSessionTicket = 1100,
    InternalServerError = 1110,
    LinkedDeviceAlreadyClaimed = 1118,
    DeviceAlreadyLinked = 1119,
    ServiceUnavailable = 1123,
    CloudScriptNotFound = 1136,
    InvalidEmailOrPassword = 1142,
    DataLengthExceeded = 1146,
    TooManyKeys = 1147,
    StatisticNotFound = 1195,
    APIClientRequestRateLimitExceeded = 1199,
    ProfaneDisplayName = 1234,
    EntityTokenMissing = 1334,
    EntityTokenInvalid = 1335,
    EntityTokenExpired = 1336,
    EntityProfileVersionMismatch = 1352,
    DuplicateKeys = 1509,
    // Not published: the answers of the display-name change, whose caller
    // tells refused from pending only by these two names. Their numbers
    // are their HTTP statuses.
    NotAcceptable = 406,
    Conflict = 409,
};

const char* ErrorName(ErrorCode code);

struct ApiError : std::runtime_error {
    ApiError(int httpStatus, ErrorCode code, const std::string& message,
             std::map<std::string, std::vector<std::string>> details = {});

    int httpStatus;
    ErrorCode code;
    std::map<std::string, std::vector<std::string>> details; // field -> messages
    std::optional<long long> retryAfterSeconds;               // for 429: when to ask again
};

// {code, status, error, errorCode, errorMessage, errorDetails?}
nlohmann::ordered_json ErrorEnvelope(const ApiError& error);
// {code: 200, status: "OK", data}
nlohmann::ordered_json SuccessEnvelope(nlohmann::ordered_json data);
// The envelope's "status": the HTTP reason phrase, written as one word as the
// hosted service does ("BadRequest").
const char* StatusText(int httpStatus);

} // namespace backend
