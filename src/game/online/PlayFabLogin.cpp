/*
 * Logs the player in, binds the device to accounts and keeps the resulting facts in one shared
 * record that the other online modules consult. A device login sends its request through Ask, and
 * StoreLogin passes the answer to Login(result), which replaces the identity facts. The e-mail
 * operations build on an existing login: they switch the session to the e-mail account, link the
 * device to it and optionally migrate the earlier account. What could not be finished stays in the
 * record, so a later Refresh or migration attempt can pick it up.
 */
#include "game/online/PlayFabLogin.h"

#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabEventController.h"
#include "game/online/PlayFabFunctions.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabPlayerData.h"
#include "game/online/PlayfabCloudSave.h"

#include <algorithm>

namespace game {

namespace {

using platform::BackendClient;

struct LoginFacts {
    std::optional<std::string> entityId;
    std::optional<std::string> entityType;
    std::optional<std::string> userDisplayName;
    std::string playfabId;
    DateTime accountAge{};
    // A local copy of the flag stored in the player's title data; false until a read or a write
    // has set it.
    bool accountCreated = false;
    // The device account an e-mail login left, until its migration succeeds:
    // a retry must name it again, never the e-mail account itself.
    std::optional<std::string> pendingMigrationSource;
    // An e-mail login whose device link failed: the refresh links again.
    bool deviceLinkPending = false;
};
// The accessors return references into this one object, so a later login changes what they show.
// Copy a value that must survive a login.
LoginFacts& Facts() {
    static LoginFacts facts;
    return facts;
}

// A login call made: true and the facts stored on success, false on an error.
engine::Task<bool> StoreLogin(engine::Task<BackendAnswer<platform::LoginResult>> call) {
    const auto answer = co_await call;
    // A refused login leaves the earlier facts in place, so IsConnectedToPlayfab may still answer
    // true afterwards.
    if (!answer.ok()) co_return false;
    PlayFabLogin::Login(*answer.result);
    co_return true;
}

// A call made whose result carries nothing the game reads.
template <class Result>
engine::Task<bool> Succeeds(engine::Task<BackendAnswer<Result>> call) {
    const auto answer = co_await call;
    co_return answer.ok();
}

// Binds this device's id to the logged-in account; raises AccountLinked on
// success.
template <class Result, class Request>
engine::Task<bool> LinkThisDevice(Request request,
                                  void (BackendClient::*link)(const Request&, platform::ResultCallback<Result>,
                                                              platform::ErrorCallback)) {
    // The member pointer picks the platform's link call, so Android and iOS share this body and
    // its event.
    auto call = PlayFabConnection::Ask<Result>([&](auto& client, auto ok, auto error) {
        (client.*link)(request, std::move(ok), std::move(error));
    });
    const bool linked = co_await Succeeds<Result>(std::move(call));
    // Handlers run before this task completes, so they have finished by the time the awaiting
    // caller goes on.
    if (linked) PlayFabEventController::FireAccountLinked();
    co_return linked;
}

} // namespace

// -- Login facts ---------------------------------------------------------------------

const std::optional<std::string>& PlayFabLogin::entityId() { return Facts().entityId; }
const std::optional<std::string>& PlayFabLogin::entityType() { return Facts().entityType; }
const std::optional<std::string>& PlayFabLogin::UserDisplayName() { return Facts().userDisplayName; }
const std::string& PlayFabLogin::playfabId() { return Facts().playfabId; }
DateTime PlayFabLogin::AccountAge() { return Facts().accountAge; }
// Changes the id alone; the entity type keeps its value from the last login.
void PlayFabLogin::SetEntityId(std::optional<std::string> value) { Facts().entityId = std::move(value); }
void PlayFabLogin::SetPlayfabId(std::string value) { Facts().playfabId = std::move(value); }

const platform::GetPlayerCombinedInfoRequestParams& PlayFabLogin::requestParams() {
    static const platform::GetPlayerCombinedInfoRequestParams params = [] {
        platform::GetPlayerCombinedInfoRequestParams p;
        // Login(result) takes the display name and the creation time from this profile; without it
        // both fall back to defaults.
        p.GetPlayerProfile = true;
        p.ProfileConstraints = platform::PlayerProfileViewConstraints{true, true};
        return p;
    }();
    return params;
}

void PlayFabLogin::Login(const platform::LoginResult& result) {
    LoginFacts& f = Facts();
    if (result.EntityToken && result.EntityToken->Entity) {
        f.entityId = result.EntityToken->Entity->Id;
        f.entityType = result.EntityToken->Entity->Type;
    } else {
        // Clearing matters on a second login: an entity left from the earlier account would
        // otherwise be used for the new one's files. Until an id is set again,
        // IsConnectedToPlayfab answers false.
        f.entityId.reset();
        f.entityType.reset();
    }
    f.playfabId = result.PlayFabId;
    const auto& payload = result.InfoResultPayload;
    if (payload && payload->PlayerProfile) {
        const auto& profile = *payload->PlayerProfile;
        f.userDisplayName = profile.DisplayName;
        // A profile without a creation time gives the default DateTime, unlike a missing profile,
        // which counts as created now.
        f.accountAge = profile.Created ? DateTime::FromUtc(*profile.Created) : DateTime{};
    } else {
        f.accountAge = DateTime::UtcNow();
        f.userDisplayName = std::string();
    }
}

// Judged by the stored entity id alone; the client's session is not asked.
bool PlayFabLogin::IsConnectedToPlayfab() {
    const auto& id = Facts().entityId;
    return id && !IsBlank(*id);
}

// Throws where the operations return false for a refusal, so a caller can tell a missing login
// from a failed request.
void PlayFabLogin::RequireConnection() {
    if (!IsConnectedToPlayfab()) throw NotConnectedToPlayfab();
}

// -- Device login ------------------------------------------------------------------------

engine::Task<bool> PlayFabLogin::Login() { co_return co_await LoginWithAndroidDeviceId(); }

engine::Task<bool> PlayFabLogin::LoginWithAndroidDeviceId() {
    platform::LoginWithAndroidDeviceIDRequest request;
    request.TitleId = PlayFabConnection::TitleId();
    request.AndroidDeviceId = PlayFabConnection::Device().deviceUniqueIdentifier();
    request.AndroidDevice = PlayFabConnection::Device().deviceModel();
    request.OS = PlayFabConnection::Device().operatingSystem();
    // A device the backend has not seen gets a new account, so a first start needs no separate
    // registration.
    request.CreateAccount = true;
    request.InfoRequestParameters = requestParams();
    auto call = PlayFabConnection::Ask<platform::LoginResult>([&](auto& client, auto ok, auto error) {
        client.LoginWithAndroidDeviceID(request, std::move(ok), std::move(error));
    });
    co_return co_await StoreLogin(std::move(call));
}

// Login() and Refresh() take the Android path; this one runs when it is called by name.
engine::Task<bool> PlayFabLogin::LoginWithIosDeviceID() {
    platform::LoginWithIOSDeviceIDRequest request;
    request.TitleId = PlayFabConnection::TitleId();
    request.CreateAccount = true;
    request.DeviceId = PlayFabConnection::Device().deviceUniqueIdentifier();
    request.InfoRequestParameters = requestParams();
    auto call = PlayFabConnection::Ask<platform::LoginResult>([&](auto& client, auto ok, auto error) {
        client.LoginWithIOSDeviceID(request, std::move(ok), std::move(error));
    });
    co_return co_await StoreLogin(std::move(call));
}

engine::Task<bool> PlayFabLogin::LinkWithIosDeviceId() {
    RequireConnection();
    platform::LinkIOSDeviceIDRequest request;
    request.DeviceId = PlayFabConnection::Device().deviceUniqueIdentifier();
    // The device id is usually still bound to the account it logged in with. Forcing moves the
    // binding to the current account, where a plain link would be refused.
    request.ForceLink = true;
    co_return co_await LinkThisDevice<platform::LinkIOSDeviceIDResult>(std::move(request),
                                                                       &BackendClient::LinkIOSDeviceID);
}

engine::Task<bool> PlayFabLogin::LinkToAndroidDeviceID() {
    RequireConnection();
    platform::LinkAndroidDeviceIDRequest request;
    request.AndroidDeviceId = PlayFabConnection::Device().deviceUniqueIdentifier();
    // Forced for the same reason as on iOS: after an e-mail login the id normally still belongs to
    // the device account.
    request.ForceLink = true;
    co_return co_await LinkThisDevice<platform::LinkAndroidDeviceIDResult>(std::move(request),
                                                                           &BackendClient::LinkAndroidDeviceID);
}

// -- E-mail accounts ------------------------------------------------------------------------

engine::Task<bool> PlayFabLogin::CreateMasterAccount(std::string username, std::string email, std::string password) {
    RequireConnection();
    // The request needs some username, and the player's own id is at hand and differs between
    // accounts.
    if (IsBlank(username)) username = playfabId();
    platform::AddUsernamePasswordRequest request;
    request.Username = std::move(username);
    request.Email = std::move(email);
    request.Password = std::move(password);
    // The request, password and all, lives only until the call is sent.
    auto call = PlayFabConnection::Ask<platform::AddUsernamePasswordResult>([&](auto& client, auto ok, auto error) {
        client.AddUsernamePassword(request, std::move(ok), std::move(error));
    });
    const bool added = co_await Succeeds<platform::AddUsernamePasswordResult>(std::move(call));
    // The flag is written in the background, so a true result here does not mean it has been
    // stored yet.
    if (added) SetAccountCreated(true);
    co_return added;
}

// Needs an earlier login, normally the device's. The result tells whether the e-mail login worked;
// a refused device link still gives true and is remembered in deviceLinkPending.
engine::Task<bool> PlayFabLogin::LoginMasterAccount(std::string email, std::string password) {
    RequireConnection();
    platform::LoginWithEmailAddressRequest request;
    request.TitleId = PlayFabConnection::TitleId();
    request.Email = std::move(email);
    request.Password = std::move(password);
    auto answerCall = PlayFabConnection::Ask<platform::LoginResult>([&](auto& client, auto ok, auto error) {
        client.LoginWithEmailAddress(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    // Leaving here keeps the facts, the device link and the cloud copy's protection as they were.
    if (!answer.ok()) co_return false;
    // The client already holds the e-mail account's session, so the flag
    // goes to that account.
    SetAccountCreated(true);
    // From here on the stored ids are the e-mail account's, so whoever needs the earlier id must
    // copy it before calling.
    Login(*answer.result);
    // The account may hold a copy from another device: the next autosave
    // must not replace it before the player chose.
    PlayfabCloudSave::ProtectAccountCopy();
    const bool linked = co_await LinkToAndroidDeviceID();
    if (!linked) {
        // The login stands; the refresh binds the device again instead of
        // logging in by device, which would return to the old account.
        Facts().deviceLinkPending = true;
        PlayFabLogging::SaveToLocalLogNoStack("Linking this device to the e-mail account failed",
                                              engine::LogType::Error);
    } else {
        Facts().deviceLinkPending = false;
    }
    co_return true;
}

engine::Task<bool> PlayFabLogin::LoginMasterAccountAndMigrate(std::string email, std::string password) {
    LoginFacts& f = Facts();
    // Copied before the login overwrites playfabId. Say device account A logs in to e-mail account
    // E and the migration fails: on the retry playfabId is already E, but the pending source still
    // gives A.
    const std::string previous = f.pendingMigrationSource.value_or(f.playfabId);
    if (!co_await LoginMasterAccount(std::move(email), std::move(password))) co_return false;
    // Nothing to migrate when there was no earlier account or the e-mail login led to the same
    // one.
    if (previous.empty() || previous == Facts().playfabId) co_return true;
    // Set before the call because ExcecuteAzureFunction throws on failure: the reset below is then
    // skipped and the source is kept for the retry.
    Facts().pendingMigrationSource = previous;
    // Built after the login, so Entity is the one the client holds now; the earlier account goes
    // along as the parameter.
    platform::ExecuteFunctionRequest request = PlayFabFunctions::GetExecuteFunctionRequest();
    request.FunctionName = "MigrateAccount";
    request.FunctionParameter = platform::Json(previous);
    (void)co_await PlayFabFunctions::ExcecuteAzureFunction(std::move(request));
    Facts().pendingMigrationSource.reset();
    co_return true;
}

engine::Task<bool> PlayFabLogin::SendForgotPasswordEmail(std::string email) {
    RequireConnection();
    platform::SendAccountRecoveryEmailRequest request;
    request.TitleId = PlayFabConnection::TitleId();
    request.Email = std::move(email);
    auto call = PlayFabConnection::Ask<platform::SendAccountRecoveryEmailResult>([&](auto& client, auto ok, auto error) {
        client.SendAccountRecoveryEmail(request, std::move(ok), std::move(error));
    });
    co_return co_await Succeeds<platform::SendAccountRecoveryEmailResult>(std::move(call));
}

engine::Task<bool> PlayFabLogin::IsLoggedIntoPlayfabAccount() {
    RequireConnection();
    std::vector<std::string> keys{accountCreated};
    const auto data = co_await PlayFabPlayerData::GetPlayerTitleData(std::move(keys));
    // Matches the exact text WriteAccountCreated stores. One key was asked for, so a single match
    // decides, and a missing key gives false.
    const bool created =
        std::any_of(data.begin(), data.end(), [](const auto& entry) { return entry.second == "true"; });
    Facts().accountCreated = created;
    co_return created;
}

namespace {
engine::Task<void> WriteAccountCreated(bool state) {
    PlayFabPlayerData::TitleData data{{PlayFabLogin::accountCreated, state ? "true" : "false"}};
    (void)co_await PlayFabPlayerData::SetPlayerTitleData(std::move(data));
    // Follows the write, so an error thrown by it leaves the local flag as it was.
    Facts().accountCreated = state;
}
} // namespace

void PlayFabLogin::SetAccountCreated(bool state) {
    // Nobody waits: an error reaches the engine log when the task goes.
    (void)WriteAccountCreated(state);
}

// Answers from the local copy without a request; IsLoggedIntoPlayfabAccount reads the stored flag
// and updates it.
bool PlayFabLogin::IsAccountCreated() { return Facts().accountCreated; }

// -- Refresh ---------------------------------------------------------------------------------------

engine::Task<bool> PlayFabLogin::Refresh() {
    // In the usual case a refresh is a full device login, which renews the facts. With a link
    // pending no login is made, and the result tells whether the link succeeded.
    if (!Facts().deviceLinkPending) co_return co_await Login();
    const bool linked = co_await LinkToAndroidDeviceID();
    // A refused link keeps the flag, so the next refresh tries the link again.
    if (linked) Facts().deviceLinkPending = false;
    co_return linked;
}

bool PlayFabLogin::DeviceLinkPending() { return Facts().deviceLinkPending; }

// Also forgets a pending migration and a pending device link, so one test's unfinished login does
// not steer the next.
void PlayFabLogin::ResetForTests() { Facts() = {}; }

} // namespace game
