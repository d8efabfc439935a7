/*
 * Serves the game's client calls as JSON over HTTP on the local machine. Start registers one POST
 * route for each row of kOperations, and each route leads to Serve, which finds the player from
 * the request's token, takes that player's lock, parses the body and runs the row's handler. What
 * the handler returns becomes the success envelope, and an ApiError it throws becomes the error
 * envelope. The login handlers end in LoginResult, which saves the session that later requests are
 * matched against. Handlers keep no state of their own and work through the storage and settings
 * in their Call.
 */
#include "backend/BackendServer.h"

#include "backend/AccountCalls.h"
#include "backend/ApiError.h"
#include "backend/Call.h"
#include "backend/CloudFunctions.h"
#include "backend/FileCalls.h"
#include "backend/Secrets.h"
#include "backend/StatisticCalls.h"
#include "backend/TestControls.h"
#include "backend/TimeText.h"
#include "backend/TradeCalls.h"
#include "engine/storage/JsonText.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <stdexcept>
#include <utility>

namespace backend {

namespace {

using nlohmann::ordered_json;

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kEntityType = "title_player_account";
// 256 bits each: far past guessing, and past the 128 the tokens must have.
constexpr std::size_t kTokenBytes = 32;

// =====================================================================
// Logins
// =====================================================================

void CheckTitle(const Call& call)
{
    // TitleId must be present even when the server has no title set; in that case its value is not
    // compared.
    const std::string titleId = call.body.RequiredString("TitleId");
    if (!call.settings.titleId.empty() && titleId != call.settings.titleId) {
        throw ApiError(400, ErrorCode::InvalidTitleId, "Invalid title id");
    }
}

// What InfoRequestParameters asks of the answer; read before the login, so
// a malformed request makes no account.
struct ProfileRequest {
    bool profile = false;
    bool showCreated = false;
    bool showDisplayName = false;
};

ProfileRequest ReadProfileRequest(const Body& body)
{
    ProfileRequest wanted;
    const auto* info = body.OptionalObject("InfoRequestParameters");
    // Without InfoRequestParameters all the flags stay false and LoginResult adds no profile.
    if (info == nullptr) {
        return wanted;
    }
    const Body request(*info);
    wanted.profile = request.OptionalBool("GetPlayerProfile").value_or(false);
    if (const auto* constraints = request.OptionalObject("ProfileConstraints")) {
        const Body shown(*constraints);
        wanted.showCreated = shown.OptionalBool("ShowCreated").value_or(false);
        wanted.showDisplayName = shown.OptionalBool("ShowDisplayName").value_or(false);
    }
    return wanted;
}

// The common end of all logins. It makes two separate tokens for one session and saves only their
// hashes, so this answer is the one place where the plain tokens appear. The time is read once, so
// the saved expiry and the one told to the client agree.
ordered_json LoginResult(Call& call, const LoginOutcome& outcome, const ProfileRequest& wanted)
{
    const UnixSeconds now = call.settings.now();
    const std::string ticket = RandomHex(kTokenBytes);
    const std::string entityToken = RandomHex(kTokenBytes);
    const UnixSeconds expires = now + call.settings.sessionSeconds;
    call.storage.SaveSession(Session{Sha256Hex(ticket), Sha256Hex(entityToken), outcome.player.playFabId, expires},
                             now);

    ordered_json data;
    data["SessionTicket"] = ticket;
    data["PlayFabId"] = outcome.player.playFabId;
    data["NewlyCreated"] = outcome.newlyCreated;
    // A player without an earlier login time gets no LastLoginTime field, rather than a null one.
    if (outcome.player.lastLogin) {
        data["LastLoginTime"] = IsoTime(*outcome.player.lastLogin);
    }
    // nlohmann reads a brace list as an object when each element is a pair starting with a string.
    // This gives Entity with Id and Type inside it, then EntityToken and TokenExpiration beside
    // it.
    data["EntityToken"] = {{"Entity", {{"Id", outcome.player.entityId}, {"Type", kEntityType}}},
                           {"EntityToken", entityToken},
                           {"TokenExpiration", IsoTime(expires)}};
    if (wanted.profile) {
        ordered_json profile;
        profile["PlayerId"] = outcome.player.playFabId;
        if (wanted.showCreated) {
            profile["Created"] = IsoTime(outcome.player.created);
        }
        if (wanted.showDisplayName) {
            // Asked for through CurrentDisplayName, because a name change that is due may not be
            // in outcome.player yet. A player without a name gets no DisplayName field.
            if (const auto name = CurrentDisplayName(call, outcome.player)) {
                profile["DisplayName"] = *name;
            }
        }
        data["InfoResultPayload"]["PlayerProfile"] = std::move(profile);
    }
    return data;
}

// Shared by the three id logins, which differ only in the kind and the body field. The whole body
// is read before storage.Login, since that call may create a player and a later refusal would
// leave the new account behind.
ordered_json LoginWith(Call& call, LoginKind kind, const char* idField)
{
    CheckTitle(call);
    const std::string loginId = call.body.RequiredString(idField);
    // The same bound as in Link: an id accepted there but refused here could be linked and never
    // used to log in.
    if (loginId.size() > 256) {
        throw BadParam(idField, std::string(idField) + " is longer than 256 bytes");
    }
    const bool create = call.body.OptionalBool("CreateAccount").value_or(false);
    const ProfileRequest wanted = ReadProfileRequest(call.body);
    const auto outcome = call.storage.Login(kind, loginId, create, call.settings.now());
    // No outcome means that nobody was logged in; the client has to send CreateAccount as true to
    // have an account made.
    if (!outcome) {
        throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
    }
    return LoginResult(call, *outcome, wanted);
}

ordered_json LoginWithCustomID(Call& call) { return LoginWith(call, LoginKind::CustomId, "CustomId"); }
ordered_json LoginWithAndroidDeviceID(Call& call)
{
    return LoginWith(call, LoginKind::AndroidDevice, "AndroidDeviceId");
}
ordered_json LoginWithIOSDeviceID(Call& call) { return LoginWith(call, LoginKind::IOSDevice, "DeviceId"); }

// =====================================================================
// E-mail accounts. Passwords are only ever hashed: never stored, logged or
// echoed in an error.
// =====================================================================

// Addresses are one account whatever their case.
std::string ReadEmail(const Body& body)
{
    std::string email = body.RequiredString("Email");
    const auto at = email.find('@');
    const bool plain = email.size() <= 254 && at != std::string::npos && at > 0 && at == email.rfind('@')
                       && email.find('.', at) != std::string::npos && email.back() != '.'
                       && email.find_first_of(" \t\r\n") == std::string::npos;
    if (!plain) {
        throw ApiError(400, ErrorCode::InvalidEmailAddress, "Email address is not valid");
    }
    // Only ASCII letters are lowered, whatever the locale; other bytes stay as sent. Storage
    // look-ups and the login limits both use this form, so any new call that takes an e-mail must
    // read it through here.
    for (char& c : email) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return email;
}

std::string ReadPassword(const Body& body)
{
    const auto password = body.OptionalString("Password");
    // A missing password gets the same answer as one of the wrong length. The upper bound also
    // keeps the input to the slow hash small.
    if (!password || password->size() < 6 || password->size() > 100) {
        throw ApiError(400, ErrorCode::InvalidPassword, "Password must be between 6 and 100 characters",
                       {{"Password", {"Password must be between 6 and 100 characters"}}});
    }
    return *password;
}

ordered_json AddUsernamePassword(Call& call)
{
    const std::string username = call.body.RequiredString("Username");
    // The lambda takes unsigned char because isalnum is undefined for negative values, which bytes
    // above 127 would be in a signed char.
    const bool plainName = username.size() >= 3 && username.size() <= 20
                           && std::all_of(username.begin(), username.end(), [](unsigned char c) {
                                  return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
                              });
    if (!plainName) {
        throw ApiError(400, ErrorCode::InvalidUsername,
                       "Username must be 3 to 20 letters, digits, '_', '-' or '.'");
    }
    // Name, e-mail and password are all checked before any hashing, so a malformed request stays
    // cheap.
    const std::string email = ReadEmail(call.body);
    const std::string password = ReadPassword(call.body);

    EmailAccount account;
    account.playFabId = call.playFabId;
    account.email = email;
    account.username = username;
    account.saltHex = RandomHex(16);
    // The count is stored with the account and LoginWithEmailAddress hashes with the stored one.
    // Changing the setting therefore affects new accounts only, and older passwords still match.
    account.iterations = call.settings.passwordIterations;
    account.hashHex = PasswordHashHex(password, account.saltHex, account.iterations);
    // The store decides about taken names and addresses as part of adding. A look-up beforehand
    // would leave a gap in which two players could both see the same name as free.
    switch (call.storage.AddEmailAccount(account)) {
    case AddEmailStatus::Added: break;
    case AddEmailStatus::EmailTaken:
        throw ApiError(400, ErrorCode::EmailAddressNotAvailable, "Email address not available");
    case AddEmailStatus::UsernameTaken:
        throw ApiError(400, ErrorCode::UsernameNotAvailable, "Username not available");
    case AddEmailStatus::AlreadyHasAccount:
        throw ApiError(400, ErrorCode::AccountAlreadyLinked, "This player already has an e-mail login");
    }
    return {{"Username", username}};
}

// The order matters: the body is checked first, then the limits, and only then is the password
// hashed. A malformed request takes no place among the open logins, and a login over its limit
// costs no hash.
ordered_json LoginWithEmailAddress(Call& call)
{
    CheckTitle(call);
    const std::string email = ReadEmail(call.body);
    const std::string password = ReadPassword(call.body);
    const ProfileRequest wanted = ReadProfileRequest(call.body);
    // Must stay a named variable: it holds this login's place until the function ends. A failure
    // is thus recorded in storage before the place is given back, with no moment in which neither
    // counts.
    const auto attempt = CheckLoginLimits(call, email);

    const auto account = call.storage.FindEmailAccount(email);
    // An unknown address costs the same hash as a wrong password, so the
    // answer's time does not tell which addresses have accounts.
    const std::string salt = account ? account->saltHex : std::string(32, '0');
    // An existing account is hashed with its own count, as any other would give a different hash
    // for the right password.
    const int iterations = account ? account->iterations : call.settings.passwordIterations;
    const std::string hash = PasswordHashHex(password, salt, iterations);
    // The account is tested first, since the second half reads through it. Both cases give one and
    // the same error, so the text does not tell whether the address exists.
    if (!account || !SameSecret(hash, account->hashHex)) {
        RecordFailedLogin(call, email);
        throw ApiError(400, ErrorCode::InvalidEmailOrPassword, "Invalid email address or password");
    }
    ClearFailedLogins(call, email);
    // The account row and the player row are separate look-ups, so a good password can still end
    // without a player.
    const auto player = call.storage.StampLogin(account->playFabId, call.settings.now());
    if (!player) {
        throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
    }
    // The false is newlyCreated: an e-mail login never makes a player.
    return LoginResult(call, LoginOutcome{*player, false}, wanted);
}

ordered_json SendAccountRecoveryEmail(Call& call)
{
    CheckTitle(call);
    const std::string email = ReadEmail(call.body);
    (void)call.body.OptionalString("EmailTemplateId");
    const auto account = call.storage.FindEmailAccount(email);
    if (!account) {
        throw ApiError(400, ErrorCode::AccountNotFound, "No account has this e-mail address");
    }
    // No mail leaves this machine: the outbox row is the mail to send.
    call.storage.QueueRecoveryMail(email, account->playFabId, call.settings.now());
    return ordered_json::object();
}

// =====================================================================
// Player data, title data, time
// =====================================================================

ordered_json GetUserData(Call& call)
{
    const auto keys = call.body.OptionalStringList("Keys");
    const auto since = call.body.OptionalInteger("IfChangedFromDataVersion");
    // Another player's id reads only what that player made public: the
    // published call allows it, and it reveals nothing private.
    std::string target = call.playFabId;
    // An absent id, an empty one and the caller's own all leave the target as the caller, who then
    // sees private records too.
    if (const auto other = call.body.OptionalString("PlayFabId"); other && !other->empty() && *other != target) {
        if (!call.storage.FindPlayer(*other)) {
            throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
        }
        target = *other;
    }
    const UserData stored = call.storage.ReadUserData(target, keys);

    ordered_json data;
    data["Data"] = ordered_json::object();
    // The version covers the player's data as a whole. With a stored version of 7, a client that
    // sends 7 gets an empty Data, while one that sends 6 gets every requested record, not just the
    // changed ones. DataVersion is sent in both cases.
    if (!since || stored.dataVersion > *since) {
        for (const auto& [key, record] : stored.records) {
            // Compared with "Public" rather than "Private", so a record with any other permission
            // text stays hidden from other players.
            if (target != call.playFabId && record.permission != "Public") {
                continue;
            }
            data["Data"][key] = {{"Value", record.value},
                                 {"LastUpdated", IsoTime(record.lastUpdated)},
                                 {"Permission", record.permission}};
        }
    }
    data["DataVersion"] = stored.dataVersion;
    return data;
}

void CheckKey(const ServerSettings& settings, const std::string& key, const char* field)
{
    // The empty test has to come first: the check for '!' below reads the first character, which
    // an empty key does not have.
    if (key.empty() || key.size() > settings.maxUserDataKeyBytes) {
        throw BadParam(field, "Keys must be 1 to " + std::to_string(settings.maxUserDataKeyBytes) + " bytes");
    }
    // "!" keys are the operator's (the debug switch): a player may read
    // them, never set or remove them.
    if (key.front() == '!') {
        throw ApiError(403, ErrorCode::NotAuthorized, "Keys starting with '!' are set by the operator only",
                       {{field, {"Keys may not start with '!'"}}});
    }
}

ordered_json UpdateUserData(Call& call)
{
    const ServerSettings& settings = call.settings;
    // All changes are gathered here and checked before the single WriteUserData call, so a body
    // refused halfway through changes nothing.
    UserDataWrite write;
    if (const auto permission = call.body.OptionalString("Permission")) {
        if (*permission != "Private" && *permission != "Public") {
            throw BadParam("Permission", "Permission must be Private or Public");
        }
        write.permission = *permission;
    }
    if (const auto* data = call.body.OptionalObject("Data")) {
        for (const auto& [key, value] : data->items()) {
            CheckKey(settings, key, "Data");
            // In write.changes an empty optional means remove and a string means write. A null in
            // Data is thus another way to ask for a removal.
            if (value.is_null()) {
                write.changes[key] = std::nullopt;
            } else if (!value.is_string()) {
                throw BadParam("Data", "Data values must be strings or null");
            } else if (value.get_ref<const std::string&>().size() > settings.maxUserDataValueBytes) {
                throw ApiError(400, ErrorCode::DataLengthExceeded,
                               "A value is longer than " + std::to_string(settings.maxUserDataValueBytes) + " bytes");
            } else {
                write.changes[key] = value.get<std::string>();
            }
        }
    }
    if (const auto remove = call.body.OptionalStringList("KeysToRemove")) {
        for (const auto& key : *remove) {
            CheckKey(settings, key, "KeysToRemove");
            // try_emplace leaves an existing entry alone. Data {"a":"1"} with KeysToRemove ["a"]
            // is refused, as the entry holds a value; Data {"a":null} with the same list passes,
            // and so does a key listed twice.
            const auto [it, added] = write.changes.try_emplace(key, std::nullopt);
            if (!added && it->second) {
                throw ApiError(400, ErrorCode::DuplicateKeys, "A key is both written and removed");
            }
        }
    }
    // Counts distinct keys, writes and removals together, because the map has merged repeats by
    // now.
    if (write.changes.size() > settings.maxUserDataKeysPerWrite) {
        throw ApiError(400, ErrorCode::TooManyKeys,
                       "At most " + std::to_string(settings.maxUserDataKeysPerWrite) + " keys per write");
    }

    // Any PlayFabId in the body is not read: the write goes to the caller.
    const auto result = call.storage.WriteUserData(
        call.playFabId, write, UserDataLimits{settings.maxUserDataKeysPerPlayer}, settings.now());
    // The limit per player depends on what is already stored, so the store checks it during the
    // write. It shares its error code with the limit per write above; only the message differs.
    if (result.status == UserDataWriteStatus::TooManyKeys) {
        throw ApiError(400, ErrorCode::TooManyKeys,
                       "A player holds at most " + std::to_string(settings.maxUserDataKeysPerPlayer) + " keys");
    }
    if (result.status == UserDataWriteStatus::NoSuchPlayer) {
        throw ApiError(400, ErrorCode::AccountNotFound, "User not found");
    }
    return {{"DataVersion", result.dataVersion}};
}

ordered_json GetTitleData(Call& call)
{
    ordered_json data;
    // Set before the loop so that a request matching no keys still answers an empty object and not
    // a missing field.
    data["Data"] = ordered_json::object();
    for (const auto& [key, value] : call.storage.ReadTitleData(call.body.OptionalStringList("Keys"))) {
        data["Data"][key] = value;
    }
    return data;
}

// Uses the same clock as sessions and login limits, so a clock passed in the settings moves them
// all together.
ordered_json GetTime(Call& call) { return {{"Time", IsoTime(call.settings.now())}}; }

// =====================================================================
// Push messages (this game's own call): the operator queues them with
// `ticks-backend push`, the game fetches them.
// =====================================================================

// A fetch hands each message out once: it is marked delivered in the same
// transaction that reads it, so two fetches (or two devices of one player)
// never both get it. A game that stops between this answer and its own save
// loses that gift; sending it again instead would pay it twice, as the game
// keeps no record of what it was paid.
constexpr std::size_t kPushMessagesPerFetch = 100;

ordered_json GetPushMessages(Call& call)
{
    // Starts as an array, since a default json value is null and a player without messages should
    // get an empty list.
    ordered_json messages = ordered_json::array();
    for (const PushMessage& message : call.storage.TakePushMessages(call.playFabId, kPushMessagesPerFetch)) {
        ordered_json data = ordered_json::object();
        const auto parsed = engine::ParseJsonText(message.json);
        // Text that does not parse, or is not an object, still goes out with its id and an empty
        // Data. The message is already marked delivered at this point, so skipping it would lose
        // it silently.
        if (parsed.ok() && parsed.value->is_object()) {
            for (const auto& [key, value] : parsed.value->items()) {
                // `push` takes only texts; a row queued before it checked keeps
                // its other values as their JSON text.
                data[key] = value.is_string() ? value.get<std::string>() : value.dump();
            }
        }
        // The id is sent as text, so a client that reads JSON numbers as doubles cannot round a
        // large one.
        messages.push_back({{"Id", std::to_string(message.id)}, {"Data", std::move(data)}});
    }
    return {{"Messages", std::move(messages)}};
}

// =====================================================================
// The table of calls: each declared once with what it needs.
// =====================================================================

// Client calls carry the session ticket; cloud-script and file calls the
// entity token of the same login.
enum class Auth { None, SessionTicket, EntityToken };

// The path has no leading slash; Start adds it. The handler is a plain function pointer, so it can
// hold no state and gets everything through its Call.
struct Operation {
    std::string_view path;
    Auth auth;
    ordered_json (*handler)(Call&);
};

// A row is all a new call needs: Start makes its route and Operations lists it. With Auth::None
// the handler runs with an empty playFabId, so a handler that reads call.playFabId must not be
// listed that way. The array lives as long as the program, which lets the routes keep references
// to its rows.
constexpr Operation kOperations[] = {
    {"Client/LoginWithCustomID", Auth::None, LoginWithCustomID},
    {"Client/LoginWithAndroidDeviceID", Auth::None, LoginWithAndroidDeviceID},
    {"Client/LoginWithIOSDeviceID", Auth::None, LoginWithIOSDeviceID},
    {"Client/LoginWithEmailAddress", Auth::None, LoginWithEmailAddress},
    {"Client/AddUsernamePassword", Auth::SessionTicket, AddUsernamePassword},
    {"Client/SendAccountRecoveryEmail", Auth::None, SendAccountRecoveryEmail},
    {"Client/GetUserData", Auth::SessionTicket, GetUserData},
    {"Client/UpdateUserData", Auth::SessionTicket, UpdateUserData},
    {"Client/GetTitleData", Auth::SessionTicket, GetTitleData},
    {"Client/GetTime", Auth::SessionTicket, GetTime},
    {"Client/GetPushMessages", Auth::SessionTicket, GetPushMessages},
    {"Client/LinkAndroidDeviceID", Auth::SessionTicket, LinkAndroidDeviceID},
    {"Client/LinkIOSDeviceID", Auth::SessionTicket, LinkIOSDeviceID},
    {"Client/LinkCustomID", Auth::SessionTicket, LinkCustomID},
    {"CloudScript/ExecuteFunction", Auth::EntityToken, ExecuteFunction},
    {"Client/UpdatePlayerStatistics", Auth::SessionTicket, UpdatePlayerStatistics},
    {"Client/GetLeaderboardAroundPlayer", Auth::SessionTicket, GetLeaderboardAroundPlayer},
    {"Client/GetUserInventory", Auth::SessionTicket, GetUserInventory},
    {"Client/OpenTrade", Auth::SessionTicket, OpenTrade},
    {"Client/AcceptTrade", Auth::SessionTicket, AcceptTrade},
    {"Client/CancelTrade", Auth::SessionTicket, CancelTrade},
    {"File/InitiateFileUploads", Auth::EntityToken, InitiateFileUploads},
    {"File/FinalizeFileUploads", Auth::EntityToken, FinalizeFileUploads},
    {"File/AbortFileUploads", Auth::EntityToken, AbortFileUploads},
    {"File/DeleteFiles", Auth::EntityToken, DeleteFiles},
    {"File/GetFiles", Auth::EntityToken, GetFiles},
};

std::string PlayerOfTicket(Storage& storage, const ServerSettings& settings, const httplib::Request& request)
{
    const std::string ticket = request.get_header_value("X-Authorization");
    // A missing ticket and one that finds no session have different error codes, so a client can
    // tell "never logged in" from "log in again".
    if (ticket.empty()) {
        throw ApiError(401, ErrorCode::NotAuthenticated, "Must be logged in to call this method");
    }
    // Looked up by its hash: the store never holds a ticket that works.
    const auto session = storage.FindSessionByTicket(Sha256Hex(ticket), settings.now());
    // Unknown and expired tickets share one answer.
    if (!session) {
        throw ApiError(401, ErrorCode::InvalidSessionTicket, "Session ticket is invalid or expired");
    }
    return session->playFabId;
}

std::string PlayerOfEntityToken(Storage& storage, const ServerSettings& settings, const httplib::Request& request)
{
    const std::string token = request.get_header_value("X-EntityToken");
    if (token.empty()) {
        throw ApiError(401, ErrorCode::EntityTokenMissing, "An entity token is required");
    }
    // Works like PlayerOfTicket, with the session's other token. Both lead to the same player id,
    // so both kinds of call wait on the same lock.
    const auto session = storage.FindSessionByEntityToken(Sha256Hex(token), settings.now());
    if (!session) {
        throw ApiError(401, ErrorCode::EntityTokenInvalid, "Entity token is invalid or expired");
    }
    return session->playFabId;
}

// Runs one request from start to end. Size and token are checked before the body is parsed, so an
// oversized or unauthenticated request costs no parsing. Everything happens inside the try, so a
// failure in a check, the lock, the parser or the handler becomes an envelope and does not escape
// into httplib.
void Serve(const Operation& operation, Storage& storage, const ServerSettings& settings, PlayerLocks& locks,
           const std::string& baseUrl,
           const httplib::Request& request, httplib::Response& response)
{
    try {
        // httplib's limit is the larger one of calls and file uploads.
        if (request.body.size() > settings.maxBodyBytes) {
            throw ApiError(413, ErrorCode::DataLengthExceeded,
                           "The request body is over " + std::to_string(settings.maxBodyBytes) + " bytes");
        }
        std::string playFabId;
        if (operation.auth == Auth::SessionTicket) {
            playFabId = PlayerOfTicket(storage, settings, request);
        } else if (operation.auth == Auth::EntityToken) {
            playFabId = PlayerOfEntityToken(storage, settings, request);
        }
        // Held until the answer is made: the player's next request waits.
        std::optional<PlayerLocks::Hold> turn;
        // Calls without a token have no player yet and take no lock, so logins can run side by
        // side. The lock is taken before the handler reads anything, which keeps one player's read
        // and later write together.
        if (!playFabId.empty()) {
            turn.emplace(locks.Acquire(playFabId));
        }
        const auto parsed = engine::ParseJsonText(request.body);
        if (!parsed.ok()) {
            // Describe's text continues this sentence, so its wording and this prefix have to fit
            // together.
            throw ApiError(400, ErrorCode::InvalidParams, "The request body " + parsed.Describe());
        }
        if (!parsed.value->is_object()) {
            throw ApiError(400, ErrorCode::InvalidParams, "The request body must be a JSON object");
        }
        // playFabId is moved into the Call and must not be read after this line.
        Call call{storage, settings, Body(*parsed.value), std::move(playFabId), request.remote_addr, baseUrl};
        // The handler finishes before Reply touches the response, so a handler that throws leaves
        // no half-made success behind.
        Reply(response, 200, SuccessEnvelope(operation.handler(call)));
    } catch (const ApiError& error) {
        // ApiError derives from std::exception, so its handler must stay first; the other way
        // round, every refusal would turn into a 500. The player's lock is already released here,
        // as leaving the try block destroyed it.
        ReplyError(response, error);
    } catch (const std::exception&) {
        // The cause stays in the server; a client learns only that it failed.
        ReplyError(response, ApiError(500, ErrorCode::InternalServerError, "Internal server error"));
    }
}

// httplib's own refusals (no such path, a body over the limit, a request it
// cannot read) come here with no body: they get the envelope too.
httplib::Server::HandlerResponse EnvelopeForRefusal(const ServerSettings& settings, const httplib::Request&,
                                                    httplib::Response& response)
{
    // httplib calls this for any status of 400 or more, including the errors Serve has already
    // answered. Those have a body and must pass unchanged, or their codes would be overwritten.
    if (!response.body.empty()) {
        return httplib::Server::HandlerResponse::Unhandled;
    }
    if (response.status == 413) {
        ReplyError(response, ApiError(413, ErrorCode::DataLengthExceeded,
                                      "The request body is over " + std::to_string(settings.maxBodyBytes) + " bytes"));
    } else if (response.status == 404 || response.status == 405) {
        // Keeps the status httplib chose, so a wrong path stays 404 and a wrong method stays 405.
        ReplyError(response, ApiError(response.status, ErrorCode::InvalidParams, "No such call"));
    } else if (response.status >= 500) {
        ReplyError(response, ApiError(response.status, ErrorCode::InternalServerError, "Internal server error"));
    } else {
        ReplyError(response, ApiError(response.status, ErrorCode::InvalidParams, "The request cannot be read"));
    }
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

// The single place where an envelope is written to a response, used for successes and errors
// alike, so the content type and the handling of bad text are the same for both.
void Reply(httplib::Response& response, int status, const ordered_json& envelope)
{
    response.status = status;
    // Replacing bad UTF-8 (which only an operator's title data could hold)
    // instead of throwing keeps every answer an answer.
    response.set_content(envelope.dump(-1, ' ', false, ordered_json::error_handler_t::replace), kJsonType);
}

void ReplyError(httplib::Response& response, const ApiError& error)
{
    // The HTTP status and the envelope's code come from the same field and cannot disagree.
    Reply(response, error.httpStatus, ErrorEnvelope(error));
}

std::vector<OperationInfo> Operations()
{
    std::vector<OperationInfo> operations;
    for (const auto& operation : kOperations) {
        // The flag says only that some token is needed; it is true for session tickets and entity
        // tokens alike.
        operations.push_back({operation.path, operation.auth != Auth::None});
    }
    return operations;
}

BackendServer::BackendServer(Storage& storage, ServerSettings settings)
    : storage_(storage)
    , settings_(std::move(settings))
{
    // The rest of the server calls now() without testing it, so an empty function is replaced
    // here, before anything can run. A caller may pass its own clock instead of the system's.
    if (!settings_.now) {
        settings_.now = [] { return static_cast<UnixSeconds>(std::time(nullptr)); };
    }
}

// The server thread and its routes use this object's members, so they must have ended before those
// are destroyed.
BackendServer::~BackendServer() { Stop(); }

// Binds the port, then starts the thread that accepts connections, and returns the port in use.
// Passing 0 lets the system pick a free one. It throws if the server is already running or the
// port cannot be bound.
int BackendServer::Start(int port)
{
    if (http_) {
        throw std::runtime_error("the backend is already serving");
    }
    // Kept in a local until the bind has succeeded. If Start throws before that, http_ is still
    // empty, so the object counts as stopped and Start may be tried again.
    auto http = std::make_unique<httplib::Server>();
    // A setting of 0 becomes one worker, since a pool without threads would accept connections and
    // answer none.
    const std::size_t workers = settings_.workerThreads == 0 ? 1 : settings_.workerThreads;
    // httplib takes ownership of the returned pool and deletes it, hence the bare new.
    http->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    http->set_tcp_nodelay(true);
    http->set_keep_alive_max_count(1000);
    // In httplib a kept-alive connection occupies its worker thread, so this bounds how long an
    // idle client can hold one.
    http->set_keep_alive_timeout(5);
    http->set_read_timeout(10, 0);
    http->set_write_timeout(10, 0);
    // One limit applies to the whole server, so it has to admit the larger of the two kinds of
    // body. Serve then applies the smaller limit for calls itself.
    http->set_payload_max_length(std::max(settings_.maxBodyBytes, settings_.maxFileBytes));
    for (const auto& operation : kOperations) {
        std::string route = "/";
        route += operation.path;
        // The route keeps this and a reference to the row in kOperations, not to a loop copy, so
        // it stays valid after the loop ends.
        http->Post(route, [this, &operation](const httplib::Request& request, httplib::Response& response) {
            // The inner lambda borrows request and response, so it may run only until this route
            // handler returns and must not be stored.
            ServeUnderControls(settings_.testControls.get(), operation.path, request, response, [&] {
                Serve(operation, storage_, settings_, playerLocks_, baseUrl_, request, response);
            });
        });
    }
    AddFileTransferRoutes(*http, storage_, settings_);
    http->set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request& request, httplib::Response& response) {
            return EnvelopeForRefusal(settings_, request, response);
        }));

    // The two bind calls report differently: one returns the port, the other a bool. The bool is
    // mapped to the port or -1 so that a single test covers both. Asking for 8080 gives 8080 when
    // it is free and -1 when it is taken.
    const int bound = port == 0 ? http->bind_to_any_port("127.0.0.1")
                                : (http->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // Port and base URL are set before the thread exists, because handlers read baseUrl_ without a
    // lock.
    port_ = bound;
    baseUrl_ = "http://127.0.0.1:" + std::to_string(port_);
    http_ = std::move(http);
    // The socket already listens, so a client may connect before this
    // thread reaches accept: it waits in the backlog.
    thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
    // httplib's stop() does nothing to a server not yet running, so Stop
    // must not come before the loop has started.
    while (!http_->is_running()) {
        std::this_thread::yield();
    }
    return port_;
}

// Does nothing when the server is not running, so it may be called twice, or by hand before the
// destructor. It must not be called from a request handler: it waits for the server thread, which
// itself waits for its workers to finish.
void BackendServer::Stop()
{
    if (!http_) {
        return;
    }
    // The order is fixed: stop() makes listen_after_bind return, join waits until it has, and only
    // then may the server be freed, because the thread uses it through a bare pointer.
    http_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    http_.reset();
    // With http_ empty and the port back at 0, the object can be started again.
    port_ = 0;
}

} // namespace backend
