#pragma once

// The request and result records of the backend operations the game calls,
// with the field names of the backend's published API, and their JSON form.
// A request writes only the fields it holds (optional fields left empty are
// not sent). A result reads the fields it knows and ignores the rest; a
// known field of the wrong type, or a missing required one, is a
// BackendAnswerFault naming the field, never a crash.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Json = nlohmann::ordered_json;

// The backend's UTC date-time, to the millisecond.
using BackendTime = std::chrono::sys_time<std::chrono::milliseconds>;
// "2016-09-30T15:00:00Z", with or without a fraction of a second; absent
// when the text is not such a time (or names no real day).
std::optional<BackendTime> ParseBackendTime(std::string_view text);
std::string FormatBackendTime(BackendTime time);

class BackendAnswerFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Logins -----------------------------------------------------------------

struct PlayerProfileViewConstraints {
    bool ShowCreated = false;
    bool ShowDisplayName = false;
};

struct GetPlayerCombinedInfoRequestParams {
    bool GetPlayerProfile = false;
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

// TitleId left empty is filled with the client's title id when sent.
struct LoginWithCustomIDRequest {
    std::string TitleId;
    std::optional<std::string> CustomId;
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithAndroidDeviceIDRequest {
    std::string TitleId;
    std::optional<std::string> AndroidDeviceId;
    std::optional<std::string> AndroidDevice;
    std::optional<std::string> OS;
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct LoginWithIOSDeviceIDRequest {
    std::string TitleId;
    std::optional<std::string> DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<std::string> OS;
    std::optional<bool> CreateAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

struct EntityKey {
    std::string Id;
    std::string Type;
};

struct EntityTokenResponse {
    std::optional<EntityKey> Entity;
    std::string EntityToken;
    std::optional<BackendTime> TokenExpiration;
};

struct PlayerProfileModel {
    std::optional<std::string> PlayerId;
    // Absent when the player never set one.
    std::optional<std::string> DisplayName;
    std::optional<BackendTime> Created;
};

struct GetPlayerCombinedInfoResultPayload {
    std::optional<PlayerProfileModel> PlayerProfile;
};

struct LoginResult {
    std::string SessionTicket; // required
    std::string PlayFabId;     // required
    bool NewlyCreated = false;
    std::optional<BackendTime> LastLoginTime;
    std::optional<EntityTokenResponse> EntityToken;
    std::optional<GetPlayerCombinedInfoResultPayload> InfoResultPayload;
};

// ---- Player data ------------------------------------------------------------

enum class UserDataPermission { Private, Public };

struct GetUserDataRequest {
    std::optional<std::vector<std::string>> Keys; // absent: every key
    std::optional<std::string> PlayFabId;         // another player: public keys only
    std::optional<std::uint32_t> IfChangedFromDataVersion;
};

struct UserDataRecord {
    std::string Value;
    std::optional<BackendTime> LastUpdated;
    std::optional<UserDataPermission> Permission;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    std::uint32_t DataVersion = 0;
};

struct UpdateUserDataRequest {
    // A key mapped to absent is removed (sent as null).
    std::optional<std::map<std::string, std::optional<std::string>>> Data;
    std::optional<std::vector<std::string>> KeysToRemove;
    std::optional<UserDataPermission> Permission;
};

struct UpdateUserDataResult {
    std::uint32_t DataVersion = 0;
};

// ---- Title data and time ----------------------------------------------------

struct GetTitleDataRequest {
    std::optional<std::vector<std::string>> Keys;
};

struct GetTitleDataResult {
    std::map<std::string, std::string> Data;
};

struct GetTimeRequest {};

struct GetTimeResult {
    BackendTime Time{};
};

// ---- JSON form --------------------------------------------------------------

Json ToJson(const LoginWithCustomIDRequest& request);
Json ToJson(const LoginWithAndroidDeviceIDRequest& request);
Json ToJson(const LoginWithIOSDeviceIDRequest& request);
Json ToJson(const GetUserDataRequest& request);
Json ToJson(const UpdateUserDataRequest& request);
Json ToJson(const GetTitleDataRequest& request);
Json ToJson(const GetTimeRequest& request);

// `data` is the envelope's data object. Throw BackendAnswerFault.
void FromJson(const Json& data, LoginResult& result);
void FromJson(const Json& data, GetUserDataResult& result);
void FromJson(const Json& data, UpdateUserDataResult& result);
void FromJson(const Json& data, GetTitleDataResult& result);
void FromJson(const Json& data, GetTimeResult& result);

} // namespace platform
