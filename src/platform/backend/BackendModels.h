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

// Never creates an account. TitleId as for the other logins.
struct LoginWithEmailAddressRequest {
    std::string TitleId;
    std::string Email;
    std::string Password;
    std::optional<GetPlayerCombinedInfoRequestParams> InfoRequestParameters;
};

// ---- Account calls ----------------------------------------------------------

// Adds an e-mail login to the account of the session.
struct AddUsernamePasswordRequest {
    std::string Username;
    std::string Email;
    std::string Password;
};

struct AddUsernamePasswordResult {
    std::string Username;
};

// Needs no session. TitleId as for the logins.
struct SendAccountRecoveryEmailRequest {
    std::string TitleId;
    std::string Email;
    std::optional<std::string> EmailTemplateId;
};

struct SendAccountRecoveryEmailResult {};

// ForceLink takes the id over from the account that holds it.
struct LinkAndroidDeviceIDRequest {
    std::string AndroidDeviceId;
    std::optional<std::string> AndroidDevice;
    std::optional<std::string> OS;
    std::optional<bool> ForceLink;
};

struct LinkAndroidDeviceIDResult {};

struct LinkIOSDeviceIDRequest {
    std::string DeviceId;
    std::optional<std::string> DeviceModel;
    std::optional<std::string> OS;
    std::optional<bool> ForceLink;
};

struct LinkIOSDeviceIDResult {};

struct LinkCustomIDRequest {
    std::string CustomId;
    std::optional<bool> ForceLink;
};

struct LinkCustomIDResult {};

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

// ---- Push messages (this game's own call) -----------------------------------

// The player's messages the operator queued, in queue order. The backend
// hands each out once: a fetched message is never fetched again.
struct GetPushMessagesRequest {};

struct PushMessageRecord {
    std::string Id;                          // unique per message
    std::map<std::string, std::string> Data; // texts by name
};

struct GetPushMessagesResult {
    std::vector<PushMessageRecord> Messages;
};

// ---- Cloud functions --------------------------------------------------------

struct ExecuteFunctionRequest {
    std::optional<EntityKey> Entity; // absent: the caller's
    std::string FunctionName;
    std::optional<Json> FunctionParameter;
    std::optional<bool> GeneratePlayStreamEvent;
};

// A function's own failure, inside a 200 answer. The client hands it to the
// error handler, never to the success handler.
struct FunctionExecutionError {
    std::string Error;
    std::string Message;
    std::string StackTrace;
};

struct ExecuteFunctionResult {
    std::string FunctionName;
    // Absent when the answer has none, or null.
    std::optional<Json> FunctionResult;
    std::optional<std::int32_t> FunctionResultSize;
    std::optional<bool> FunctionResultTooLarge;
    std::optional<std::int32_t> ExecutionTimeMilliseconds;
    std::optional<FunctionExecutionError> Error;
};

// ---- Statistics -------------------------------------------------------------

struct StatisticUpdate {
    std::string StatisticName;
    std::int32_t Value = 0;
    std::optional<std::uint32_t> Version;
};

struct UpdatePlayerStatisticsRequest {
    std::vector<StatisticUpdate> Statistics;
};

struct UpdatePlayerStatisticsResult {};

struct GetLeaderboardAroundPlayerRequest {
    std::string StatisticName;
    std::optional<std::int32_t> MaxResultsCount;
    std::optional<std::string> PlayFabId; // absent: the caller
    std::optional<PlayerProfileViewConstraints> ProfileConstraints;
};

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::optional<std::string> DisplayName;
    std::int32_t Position = 0;
    std::int32_t StatValue = 0;
    std::optional<PlayerProfileModel> Profile;
};

struct GetLeaderboardAroundPlayerResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
    std::optional<std::uint32_t> Version;
};

// ---- Trades and inventory ---------------------------------------------------

struct TradeInfo {
    std::optional<std::string> Status; // "Open", "Filled", "Cancelled", ...
    std::optional<std::string> TradeId;
    std::optional<std::string> OfferingPlayerId;
    std::vector<std::string> OfferedInventoryInstanceIds;
    std::vector<std::string> OfferedCatalogItemIds;
    std::vector<std::string> RequestedCatalogItemIds;
    std::vector<std::string> AllowedPlayerIds; // empty: open to any player
    std::optional<std::string> AcceptedPlayerId;
    std::vector<std::string> AcceptedInventoryInstanceIds;
    std::optional<BackendTime> OpenedAt;
    std::optional<BackendTime> FilledAt;
    std::optional<BackendTime> CancelledAt;
    std::optional<BackendTime> InvalidatedAt;
};

struct OpenTradeRequest {
    std::optional<std::vector<std::string>> OfferedInventoryInstanceIds;
    std::optional<std::vector<std::string>> RequestedCatalogItemIds;
    std::optional<std::vector<std::string>> AllowedPlayerIds;
};

struct OpenTradeResponse {
    std::optional<TradeInfo> Trade;
};

struct AcceptTradeRequest {
    std::string OfferingPlayerId;
    std::string TradeId;
    std::optional<std::vector<std::string>> AcceptedInventoryInstanceIds;
};

struct AcceptTradeResponse {
    std::optional<TradeInfo> Trade;
};

struct CancelTradeRequest {
    std::string TradeId;
};

struct CancelTradeResponse {
    std::optional<TradeInfo> Trade;
};

struct GetUserInventoryRequest {};

struct ItemInstance {
    std::string ItemInstanceId;
    std::string ItemId;
};

struct GetUserInventoryResult {
    std::vector<ItemInstance> Inventory;
};

// ---- Entity files -----------------------------------------------------------
// The bytes themselves go by BackendClient::PutFile and GetFile to the URLs
// these answers hand out.

struct InitiateFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<std::int32_t> ProfileVersion;
};

struct UploadFileDetails {
    std::string FileName;
    std::string UploadUrl;
};

struct InitiateFileUploadsResponse {
    std::optional<EntityKey> Entity;
    std::int32_t ProfileVersion = 0;
    std::vector<UploadFileDetails> UploadDetails;
};

struct FinalizeFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::int32_t ProfileVersion = 0;
};

struct GetFileMetadata {
    std::string FileName;
    std::string DownloadUrl;
    std::optional<std::string> Checksum;
    std::optional<std::int32_t> Size;
    std::optional<BackendTime> LastModified;
};

struct FinalizeFileUploadsResponse {
    std::optional<EntityKey> Entity;
    std::int32_t ProfileVersion = 0;
    std::map<std::string, GetFileMetadata> Metadata; // by file name
};

struct AbortFileUploadsRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<std::int32_t> ProfileVersion;
};

struct AbortFileUploadsResponse {
    std::optional<EntityKey> Entity;
    std::int32_t ProfileVersion = 0;
};

struct DeleteFilesRequest {
    EntityKey Entity;
    std::vector<std::string> FileNames;
    std::optional<std::int32_t> ProfileVersion;
};

struct DeleteFilesResponse {
    std::optional<EntityKey> Entity;
    std::int32_t ProfileVersion = 0;
};

struct GetFilesRequest {
    EntityKey Entity;
};

struct GetFilesResponse {
    std::optional<EntityKey> Entity;
    std::int32_t ProfileVersion = 0;
    std::map<std::string, GetFileMetadata> Metadata; // by file name
};

// ---- JSON form --------------------------------------------------------------

Json ToJson(const LoginWithCustomIDRequest& request);
Json ToJson(const LoginWithAndroidDeviceIDRequest& request);
Json ToJson(const LoginWithIOSDeviceIDRequest& request);
Json ToJson(const GetUserDataRequest& request);
Json ToJson(const UpdateUserDataRequest& request);
Json ToJson(const GetTitleDataRequest& request);
Json ToJson(const GetTimeRequest& request);
Json ToJson(const GetPushMessagesRequest& request);
Json ToJson(const LoginWithEmailAddressRequest& request);
Json ToJson(const AddUsernamePasswordRequest& request);
Json ToJson(const SendAccountRecoveryEmailRequest& request);
Json ToJson(const LinkAndroidDeviceIDRequest& request);
Json ToJson(const LinkIOSDeviceIDRequest& request);
Json ToJson(const LinkCustomIDRequest& request);
Json ToJson(const ExecuteFunctionRequest& request);
Json ToJson(const UpdatePlayerStatisticsRequest& request);
Json ToJson(const GetLeaderboardAroundPlayerRequest& request);
Json ToJson(const OpenTradeRequest& request);
Json ToJson(const AcceptTradeRequest& request);
Json ToJson(const CancelTradeRequest& request);
Json ToJson(const GetUserInventoryRequest& request);
Json ToJson(const InitiateFileUploadsRequest& request);
Json ToJson(const FinalizeFileUploadsRequest& request);
Json ToJson(const AbortFileUploadsRequest& request);
Json ToJson(const DeleteFilesRequest& request);
Json ToJson(const GetFilesRequest& request);

// `data` is the envelope's data object. Throw BackendAnswerFault.
void FromJson(const Json& data, LoginResult& result);
void FromJson(const Json& data, GetUserDataResult& result);
void FromJson(const Json& data, UpdateUserDataResult& result);
void FromJson(const Json& data, GetTitleDataResult& result);
void FromJson(const Json& data, GetTimeResult& result);
void FromJson(const Json& data, GetPushMessagesResult& result);
void FromJson(const Json& data, AddUsernamePasswordResult& result);
void FromJson(const Json& data, SendAccountRecoveryEmailResult& result);
void FromJson(const Json& data, LinkAndroidDeviceIDResult& result);
void FromJson(const Json& data, LinkIOSDeviceIDResult& result);
void FromJson(const Json& data, LinkCustomIDResult& result);
void FromJson(const Json& data, ExecuteFunctionResult& result);
void FromJson(const Json& data, UpdatePlayerStatisticsResult& result);
void FromJson(const Json& data, GetLeaderboardAroundPlayerResult& result);
void FromJson(const Json& data, OpenTradeResponse& result);
void FromJson(const Json& data, AcceptTradeResponse& result);
void FromJson(const Json& data, CancelTradeResponse& result);
void FromJson(const Json& data, GetUserInventoryResult& result);
void FromJson(const Json& data, InitiateFileUploadsResponse& result);
void FromJson(const Json& data, FinalizeFileUploadsResponse& result);
void FromJson(const Json& data, AbortFileUploadsResponse& result);
void FromJson(const Json& data, DeleteFilesResponse& result);
void FromJson(const Json& data, GetFilesResponse& result);

} // namespace platform
