/*
 * Turns request records into JSON bodies for the backend and its answers into result records, and
 * converts UTC times from and to text. The ToJson overloads do the writing and leave out an
 * optional field that holds no value. The FromJson overloads do the reading: they wrap the
 * answer's data in a Fields reader, which checks a field's type, knows its path from "data" down
 * and throws BackendAnswerFault at the first misfit. Results are filled in place, so after a throw
 * one may be half filled and must not be used. No state is kept between calls.
 */
#include "platform/backend/BackendModels.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace platform {

// ---- Time -------------------------------------------------------------------

std::optional<BackendTime> ParseBackendTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS[.fraction]Z
    if (text.size() < 20 || text.back() != 'Z') return std::nullopt;
    // Reads exactly `count` decimal digits from `at` into `out`, and fails at the first other
    // character, so signs and spaces are refused. It does no bounds check: the length test above
    // covers the fixed part, whose last digit is at index 18.
    const auto digits = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' || !digits(8, 2, day) ||
        (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, hour) || text[13] != ':' || !digits(14, 2, minute) ||
        text[16] != ':' || !digits(17, 2, second))
        return std::nullopt;
    // The fraction is optional. Without one, index 19 is already the closing Z and the
    // milliseconds stay 0.
    int millis = 0;
    std::size_t at = 19;
    if (text[at] == '.') {
        ++at;
        // The first three digits count as hundreds, tens and ones of milliseconds; after that the
        // scale is 0, so further digits are accepted but add nothing. ".5" gives 500, ".1239"
        // gives 100 + 20 + 3 = 123: cut off, not rounded.
        int scale = 100;
        const std::size_t first = at;
        while (at < text.size() - 1 && text[at] >= '0' && text[at] <= '9') {
            millis += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A point with no digit after it, as in "05.Z", is refused.
        if (at == first) return std::nullopt;
    }
    // Reading must have stopped right at the final Z. Anything between the digits and it, such as
    // an offset, makes the whole text unreadable.
    if (at != text.size() - 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // The digits alone prove no real date. ok() refuses month 13 or 2023-02-29, and the limits
    // refuse 24:00:00 and a leap second written as 60.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return BackendTime{std::chrono::sys_days{date}} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second} + std::chrono::milliseconds{millis};
}

// Writes the shape ParseBackendTime reads, with three fraction digits even when they are zero. The
// two agree for years 0000 to 9999, the only ones the reader's four-digit year can hold.
std::string FormatBackendTime(BackendTime time) {
    // floor, not a plain cast, which would round toward zero: one millisecond before 1970 must
    // fall on 1969-12-31 with a clock of 23:59:59.999, not on 1970-01-01 with a negative clock.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss clock{time - days};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

namespace {

// ---- Reading ----------------------------------------------------------------

// The fields of one answer object. Absent and null read alike: the backend
// may write either for a field it has no value for.
class Fields {
public:
    // An answer part of the wrong kind is refused here, so the lookups below can count on an
    // object. The path is read from the member because the argument has been moved from by then.
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Fault(where_, "is not an object");
    }

    // Static, so that code walking an object's entries itself can report a fault in the same form.
    // Being noreturn, it lets the readers use a value right after the check without another
    // branch.
    [[noreturn]] static void Fault(const std::string& where, const char* what) {
        throw BackendAnswerFault(where + " " + what);
    }

    // The one place where absent and null become the same. The pointer leads into the answer
    // itself, not to a copy, and is good only while that answer lives unchanged.
    const Json* Find(const char* name) const {
        const auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::string Path(const char* name) const { return where_ + "." + name; }

    // Absent gives no value, but a field of another type is a fault: a number is not turned into
    // text. The other optional readers below keep the same split.
    std::optional<std::string> Text(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        if (!value->is_string()) Fault(Path(name), "is not a text");
        return value->get<std::string>();
    }
    // Because it builds on Text, a null counts as missing here too. An empty text passes;
    // Credential is the stricter reader.
    std::string RequiredText(const char* name) const {
        auto value = Text(name);
        if (!value) Fault(Path(name), "is missing");
        return std::move(*value);
    }
    // A ticket or token goes back out in a request header: it must be one
    // line of visible characters, or it could add headers of its own.
    std::string Credential(const char* name) const {
        std::string value = RequiredText(name);
        if (value.empty()) Fault(Path(name), "is empty");
        for (const char c : value) {
            // The range '!' to '~' leaves out space, CR, LF and the other control characters.
            // Bytes above 127 fail as well, whether char is signed (they are negative, below '!')
            // or unsigned (above '~').
            if (c < '!' || c > '~') Fault(Path(name), "holds a character a header cannot carry");
        }
        return value;
    }
    std::optional<bool> Bool(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        if (!value->is_boolean()) Fault(Path(name), "is not true or false");
        return value->get<bool>();
    }
    std::optional<std::uint32_t> Version(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        // The parser stores whole numbers without a minus sign as unsigned, so -1 and 3.0 both
        // fail the first test. The range is checked at 64 bits before narrowing; otherwise
        // 4294967296 would turn into version 0.
        if (!value->is_number_unsigned() || value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            Fault(Path(name), "is not a version number");
        return static_cast<std::uint32_t>(value->get<std::uint64_t>());
    }
    std::optional<std::int32_t> Int32(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Unsigned values are compared as unsigned first, since one above the signed 64-bit range
        // could wrap to a negative number and pass. So 2147483647 fits, 2147483648 does not, and a
        // fraction such as 1.0 is refused.
        const bool fits = value->is_number_unsigned() ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                          : value->is_number_integer()
                              ? value->get<std::int64_t>() >= kMin && value->get<std::int64_t>() <= kMax
                              : false;
        if (!fits) Fault(Path(name), "is not a 32-bit whole number");
        // Both kinds of integer can be read as signed 64-bit here, because the check above has
        // already bounded them.
        return static_cast<std::int32_t>(value->get<std::int64_t>());
    }
    // Absent reads as an empty list.
    std::vector<std::string> TextList(const char* name) const {
        std::vector<std::string> list;
        const Json* value = Find(name);
        if (!value) return list;
        if (!value->is_array()) Fault(Path(name), "is not a list");
        for (const auto& item : *value) {
            // A null inside the list is a fault, not a skipped item: only a field's own null reads
            // as absent.
            if (!item.is_string()) Fault(Path(name), "holds an item that is not a text");
            list.push_back(item.get<std::string>());
        }
        return list;
    }
    // Each item of a list of objects, read by `read`; absent reads as empty.
    template <class Item, class Read>
    std::vector<Item> List(const char* name, Read read) const {
        std::vector<Item> list;
        const Json* value = Find(name);
        if (!value) return list;
        if (!value->is_array()) Fault(Path(name), "is not a list");
        for (std::size_t i = 0; i < value->size(); ++i) {
            // Every item must be an object, and its index goes into its path, so a fault in the
            // third message reads "data.Messages[2].Id is missing". Items keep the answer's order,
            // and one bad item fails the whole list.
            list.push_back(read(Fields((*value)[i], Path(name) + "[" + std::to_string(i) + "]")));
        }
        return list;
    }
    std::optional<BackendTime> Time(const char* name) const {
        const auto text = Text(name);
        if (!text) return std::nullopt;
        // A text that is present but unreadable is a fault, so a caller can take an empty result
        // to mean that the backend gave no time.
        auto time = ParseBackendTime(*text);
        if (!time) Fault(Path(name), "is not a UTC date-time");
        return time;
    }
    // The reader returned refers to the nested part of the answer, not to this Fields, and carries
    // the longer path. It may outlive this reader but not the answer.
    std::optional<Fields> Object(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        return Fields(*value, Path(name));
    }
    std::optional<UserDataPermission> Permission(const char* name) const {
        const auto text = Text(name);
        if (!text) return std::nullopt;
        // The match is exact, including case. An unknown word is a fault rather than a default, so
        // a record is not shown as private or public by guesswork.
        if (*text == "Private") return UserDataPermission::Private;
        if (*text == "Public") return UserDataPermission::Public;
        Fault(Path(name), "is neither Private nor Public");
    }

    const Json& object() const { return object_; }
    const std::string& where() const { return where_; }

private:
    // A reference, so the answer must outlive each reader made from it. Do not make one from a
    // temporary Json and keep it.
    const Json& object_;
    std::string where_;
};

// ---- Writing ----------------------------------------------------------------

template <class T>
void Put(Json& json, const char* name, const std::optional<T>& value) {
    // No value means no key at all, not a null. A value that is present but empty, such as an
    // empty list, is still written, so the two stay distinct in the request.
    if (value) json[name] = *value;
}

Json ToJson(const PlayerProfileViewConstraints& constraints) {
    return Json{{"ShowCreated", constraints.ShowCreated}, {"ShowDisplayName", constraints.ShowDisplayName}};
}

Json ToJson(const GetPlayerCombinedInfoRequestParams& params) {
    Json json{{"GetPlayerProfile", params.GetPlayerProfile}};
    // Nested records are converted by hand, since Put assigns the value directly and has no
    // conversion for them.
    if (params.ProfileConstraints) json["ProfileConstraints"] = ToJson(*params.ProfileConstraints);
    return json;
}

// Shared by the logins, so that they all send this part under the same key, and only when it is
// set.
void PutInfo(Json& json, const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
    if (info) json["InfoRequestParameters"] = ToJson(*info);
}

Json ToJson(const EntityKey& entity) { return Json{{"Id", entity.Id}, {"Type", entity.Type}}; }

// The three requests that name an entity, its files and maybe the version.
Json FilesJson(const EntityKey& entity, const std::vector<std::string>& fileNames,
               const std::optional<std::int32_t>& profileVersion) {
    // The names are written even when the list is empty; only the version may be left out.
    Json json{{"Entity", ToJson(entity)}, {"FileNames", fileNames}};
    Put(json, "ProfileVersion", profileVersion);
    return json;
}

// Gives the two words that Fields::Permission reads back. A new permission value needs a branch
// here and there, or it would go out as "Private".
const char* PermissionText(UserDataPermission permission) {
    return permission == UserDataPermission::Public ? "Public" : "Private";
}

} // namespace

Json ToJson(const LoginWithCustomIDRequest& request) {
    // TitleId is written as it stands, even when empty, so a default has to be put in before the
    // request gets here. The optional fields are added after it.
    Json json{{"TitleId", request.TitleId}};
    Put(json, "CustomId", request.CustomId);
    Put(json, "CreateAccount", request.CreateAccount);
    PutInfo(json, request.InfoRequestParameters);
    return json;
}

Json ToJson(const LoginWithAndroidDeviceIDRequest& request) {
    Json json{{"TitleId", request.TitleId}};
    Put(json, "AndroidDeviceId", request.AndroidDeviceId);
    Put(json, "AndroidDevice", request.AndroidDevice);
    Put(json, "OS", request.OS);
    Put(json, "CreateAccount", request.CreateAccount);
    PutInfo(json, request.InfoRequestParameters);
    return json;
}

Json ToJson(const LoginWithIOSDeviceIDRequest& request) {
    Json json{{"TitleId", request.TitleId}};
    Put(json, "DeviceId", request.DeviceId);
    Put(json, "DeviceModel", request.DeviceModel);
    Put(json, "OS", request.OS);
    Put(json, "CreateAccount", request.CreateAccount);
    PutInfo(json, request.InfoRequestParameters);
    return json;
}

Json ToJson(const GetUserDataRequest& request) {
    // Starts from an object, not a default Json, which is null: with no field set the body must be
    // {} rather than null. The other requests made only of optional fields do the same.
    Json json = Json::object();
    Put(json, "Keys", request.Keys);
    Put(json, "PlayFabId", request.PlayFabId);
    Put(json, "IfChangedFromDataVersion", request.IfChangedFromDataVersion);
    return json;
}

Json ToJson(const UpdateUserDataRequest& request) {
    Json json = Json::object();
    // Two levels of absence are kept apart: without Data the key is left out, while an empty map
    // is written as {}.
    if (request.Data) {
        Json data = Json::object();
        // An entry without a value is written as an explicit null, so its key still reaches the
        // backend. Put would drop it.
        for (const auto& [key, value] : *request.Data) data[key] = value ? Json(*value) : Json(nullptr);
        json["Data"] = std::move(data);
    }
    Put(json, "KeysToRemove", request.KeysToRemove);
    if (request.Permission) json["Permission"] = PermissionText(*request.Permission);
    return json;
}

Json ToJson(const GetTitleDataRequest& request) {
    Json json = Json::object();
    Put(json, "Keys", request.Keys);
    return json;
}

Json ToJson(const GetTimeRequest&) { return Json::object(); }

Json ToJson(const LoginWithEmailAddressRequest& request) {
    // The password goes into the body in plain form, so this Json must not be written to logs.
    Json json{{"TitleId", request.TitleId}, {"Email", request.Email}, {"Password", request.Password}};
    PutInfo(json, request.InfoRequestParameters);
    return json;
}

Json ToJson(const AddUsernamePasswordRequest& request) {
    return Json{{"Username", request.Username}, {"Email", request.Email}, {"Password", request.Password}};
}

Json ToJson(const SendAccountRecoveryEmailRequest& request) {
    Json json{{"TitleId", request.TitleId}, {"Email", request.Email}};
    Put(json, "EmailTemplateId", request.EmailTemplateId);
    return json;
}

Json ToJson(const LinkAndroidDeviceIDRequest& request) {
    Json json{{"AndroidDeviceId", request.AndroidDeviceId}};
    Put(json, "AndroidDevice", request.AndroidDevice);
    Put(json, "OS", request.OS);
    Put(json, "ForceLink", request.ForceLink);
    return json;
}

Json ToJson(const LinkIOSDeviceIDRequest& request) {
    Json json{{"DeviceId", request.DeviceId}};
    Put(json, "DeviceModel", request.DeviceModel);
    Put(json, "OS", request.OS);
    Put(json, "ForceLink", request.ForceLink);
    return json;
}

Json ToJson(const LinkCustomIDRequest& request) {
    Json json{{"CustomId", request.CustomId}};
    Put(json, "ForceLink", request.ForceLink);
    return json;
}

Json ToJson(const ExecuteFunctionRequest& request) {
    Json json = Json::object();
    // Without an entity the key is left out, and the function name and parameter are sent alone.
    if (request.Entity) json["Entity"] = ToJson(*request.Entity);
    json["FunctionName"] = request.FunctionName;
    // The parameter goes in as given, so it may be nested to any depth.
    Put(json, "FunctionParameter", request.FunctionParameter);
    Put(json, "GeneratePlayStreamEvent", request.GeneratePlayStreamEvent);
    return json;
}

Json ToJson(const UpdatePlayerStatisticsRequest& request) {
    // An array from the start, so that an update without statistics sends [] and not null.
    Json statistics = Json::array();
    for (const StatisticUpdate& update : request.Statistics) {
        // Name and value are in every item, even a value of 0; the version goes in only when set.
        Json item{{"StatisticName", update.StatisticName}, {"Value", update.Value}};
        Put(item, "Version", update.Version);
        statistics.push_back(std::move(item));
    }
    return Json{{"Statistics", std::move(statistics)}};
}

Json ToJson(const GetLeaderboardAroundPlayerRequest& request) {
    Json json{{"StatisticName", request.StatisticName}};
    Put(json, "MaxResultsCount", request.MaxResultsCount);
    Put(json, "PlayFabId", request.PlayFabId);
    // The constraints have the same form here as in a login's info parameters.
    if (request.ProfileConstraints) json["ProfileConstraints"] = ToJson(*request.ProfileConstraints);
    return json;
}

Json ToJson(const OpenTradeRequest& request) {
    // All three lists are optional, and one that is set but empty is sent as [], which differs
    // from one left out.
    Json json = Json::object();
    Put(json, "OfferedInventoryInstanceIds", request.OfferedInventoryInstanceIds);
    Put(json, "RequestedCatalogItemIds", request.RequestedCatalogItemIds);
    Put(json, "AllowedPlayerIds", request.AllowedPlayerIds);
    return json;
}

Json ToJson(const AcceptTradeRequest& request) {
    // The trade is named by both the offering player and its id, and both are written even when
    // empty. The accepted items go in only when the list is set.
    Json json{{"OfferingPlayerId", request.OfferingPlayerId}, {"TradeId", request.TradeId}};
    Put(json, "AcceptedInventoryInstanceIds", request.AcceptedInventoryInstanceIds);
    return json;
}

Json ToJson(const CancelTradeRequest& request) { return Json{{"TradeId", request.TradeId}}; }

Json ToJson(const GetUserInventoryRequest&) { return Json::object(); }
Json ToJson(const GetPushMessagesRequest&) { return Json::object(); }

Json ToJson(const InitiateFileUploadsRequest& request) {
    // The four requests that name files share one body, so a change in FilesJson reaches uploads,
    // finalizing, aborting and deleting alike.
    return FilesJson(request.Entity, request.FileNames, request.ProfileVersion);
}

Json ToJson(const FinalizeFileUploadsRequest& request) {
    return FilesJson(request.Entity, request.FileNames, request.ProfileVersion);
}

Json ToJson(const AbortFileUploadsRequest& request) {
    return FilesJson(request.Entity, request.FileNames, request.ProfileVersion);
}

Json ToJson(const DeleteFilesRequest& request) {
    return FilesJson(request.Entity, request.FileNames, request.ProfileVersion);
}

Json ToJson(const GetFilesRequest& request) { return Json{{"Entity", ToJson(request.Entity)}}; }

namespace {

// An entity that is present must be whole: one with an Id but no Type is a fault, not half a key.
EntityKey ReadEntity(const Fields& entity) { return EntityKey{entity.RequiredText("Id"), entity.RequiredText("Type")}; }

PlayerProfileModel ReadProfile(const Fields& profile) {
    // The values are given by position, and the first two are of the same type, so swapping them
    // would still compile. Keep them in the order of the record's fields.
    return PlayerProfileModel{profile.Text("PlayerId"), profile.Text("DisplayName"), profile.Time("Created")};
}

// Entity? and ProfileVersion, common to every file answer.
template <class Response>
void ReadFileAnswer(const Fields& fields, Response& result) {
    if (const auto entity = fields.Object("Entity")) result.Entity = ReadEntity(*entity);
    // A missing version becomes 0, so a caller cannot tell it from a 0 the backend sent.
    result.ProfileVersion = fields.Int32("ProfileVersion").value_or(0);
}

template <class Response>
void ReadFileMetadata(const Fields& fields, Response& result) {
    ReadFileAnswer(fields, result);
    const auto metadata = fields.Object("Metadata");
    if (!metadata) return;
    // Metadata is an object keyed by file name, not a list, so its entries are walked here and
    // wrapped one by one. Without it the result's map stays as it was.
    for (const auto& [name, value] : metadata->object().items()) {
        const Fields file(value, metadata->where() + "." + name);
        // The result is keyed by the entry's name even when FileName says otherwise; that name
        // also stands in for a missing FileName. The download URL is required, so one file without
        // it fails the whole answer.
        result.Metadata[name] = GetFileMetadata{file.Text("FileName").value_or(name), file.RequiredText("DownloadUrl"),
                                                file.Text("Checksum"), file.Int32("Size"), file.Time("LastModified")};
    }
}

// The three trade answers have the same shape, so one reader fills them all. An answer without a
// trade is accepted and leaves the result's Trade untouched.
template <class Response>
void ReadTrade(const Json& data, Response& result) {
    const Fields fields(data, "data");
    const auto trade = fields.Object("Trade");
    if (!trade) return;
    // The trade is made first and then filled through this reference. Its fields are all optional,
    // and an absent list reads as an empty one, so callers cannot tell those two apart.
    TradeInfo& info = result.Trade.emplace();
    info.Status = trade->Text("Status");
    info.TradeId = trade->Text("TradeId");
    info.OfferingPlayerId = trade->Text("OfferingPlayerId");
    info.OfferedInventoryInstanceIds = trade->TextList("OfferedInventoryInstanceIds");
    info.OfferedCatalogItemIds = trade->TextList("OfferedCatalogItemIds");
    info.RequestedCatalogItemIds = trade->TextList("RequestedCatalogItemIds");
    info.AllowedPlayerIds = trade->TextList("AllowedPlayerIds");
    info.AcceptedPlayerId = trade->Text("AcceptedPlayerId");
    info.AcceptedInventoryInstanceIds = trade->TextList("AcceptedInventoryInstanceIds");
    info.OpenedAt = trade->Time("OpenedAt");
    info.FilledAt = trade->Time("FilledAt");
    info.CancelledAt = trade->Time("CancelledAt");
    info.InvalidatedAt = trade->Time("InvalidatedAt");
}

// An answer without result fields: only its shape is checked.
void ReadEmpty(const Json& data) { const Fields fields(data, "data"); }

} // namespace

// Ticket and player id are the only fields an answer must have. The entity token and the profile
// are separate optional parts, but once present they must be well formed, or the login as a whole
// is refused.
void FromJson(const Json& data, LoginResult& result) {
    const Fields fields(data, "data");
    result.SessionTicket = fields.Credential("SessionTicket");
    result.PlayFabId = fields.RequiredText("PlayFabId");
    result.NewlyCreated = fields.Bool("NewlyCreated").value_or(false);
    result.LastLoginTime = fields.Time("LastLoginTime");
    if (const auto token = fields.Object("EntityToken")) {
        EntityTokenResponse& entityToken = result.EntityToken.emplace();
        // The token object may be absent, but if it is there it must hold a token fit for a
        // header. Its entity and expiry may still be missing, so callers have to check them.
        entityToken.EntityToken = token->Credential("EntityToken");
        entityToken.TokenExpiration = token->Time("TokenExpiration");
        if (const auto entity = token->Object("Entity")) entityToken.Entity = ReadEntity(*entity);
    }
    if (const auto payload = fields.Object("InfoResultPayload")) {
        // The payload is set even when it holds no profile, so its presence alone does not mean
        // that there is one.
        auto& info = result.InfoResultPayload.emplace();
        if (const auto profile = payload->Object("PlayerProfile")) info.PlayerProfile = ReadProfile(*profile);
    }
}

void FromJson(const Json& data, GetUserDataResult& result) {
    const Fields fields(data, "data");
    if (const auto records = fields.Object("Data")) {
        for (const auto& [key, value] : records->object().items()) {
            // The key becomes part of the path, as in "data.Data.level.Value is missing". A null
            // entry is a fault here, since it is wrapped directly and does not pass through Find.
            const Fields record(value, records->where() + "." + key);
            result.Data[key] = UserDataRecord{record.RequiredText("Value"), record.Time("LastUpdated"),
                                              record.Permission("Permission")};
        }
    }
    // Absent reads as 0. A version above the signed 32-bit range is still kept, which is why this
    // is read by Version and not by Int32.
    result.DataVersion = fields.Version("DataVersion").value_or(0);
}

void FromJson(const Json& data, UpdateUserDataResult& result) {
    const Fields fields(data, "data");
    result.DataVersion = fields.Version("DataVersion").value_or(0);
}

void FromJson(const Json& data, GetTitleDataResult& result) {
    const Fields fields(data, "data");
    if (const auto entries = fields.Object("Data")) {
        for (const auto& [key, value] : entries->object().items()) {
            // Entries are taken straight from the object, so the type check has to be made here,
            // and a null entry is refused instead of being skipped.
            if (!value.is_string()) Fields::Fault(entries->where() + "." + key, "is not a text");
            result.Data[key] = value.get<std::string>();
        }
    }
}

void FromJson(const Json& data, GetTimeResult& result) {
    const Fields fields(data, "data");
    const auto time = fields.Time("Time");
    // The time is all this answer carries, so its absence is a fault. A default would pass for a
    // real time in 1970.
    if (!time) Fields::Fault(fields.Path("Time"), "is missing");
    result.Time = *time;
}

void FromJson(const Json& data, GetPushMessagesResult& result) {
    // The temporary reader lives until the whole statement ends, which covers the calls into the
    // lambda; the list returned holds copies and no references into the answer.
    result.Messages = Fields(data, "data").List<PushMessageRecord>("Messages", [](const Fields& message) {
        PushMessageRecord read;
        read.Id = message.RequiredText("Id");
        // A message may come without Data and then has an empty map, but its Id is required. As
        // with title data, the values must be texts.
        if (const auto entries = message.Object("Data")) {
            for (const auto& [key, value] : entries->object().items()) {
                if (!value.is_string()) Fields::Fault(entries->where() + "." + key, "is not a text");
                read.Data[key] = value.get<std::string>();
            }
        }
        return read;
    });
}

void FromJson(const Json& data, AddUsernamePasswordResult& result) {
    // A missing name becomes an empty text; the call still counts as a success.
    result.Username = Fields(data, "data").Text("Username").value_or(std::string());
}

// These results have no fields to fill, yet an answer whose data is null or a list is still
// refused by the reader's constructor.
void FromJson(const Json& data, SendAccountRecoveryEmailResult&) { ReadEmpty(data); }
void FromJson(const Json& data, LinkAndroidDeviceIDResult&) { ReadEmpty(data); }
void FromJson(const Json& data, LinkIOSDeviceIDResult&) { ReadEmpty(data); }
void FromJson(const Json& data, LinkCustomIDResult&) { ReadEmpty(data); }
void FromJson(const Json& data, UpdatePlayerStatisticsResult&) { ReadEmpty(data); }

void FromJson(const Json& data, ExecuteFunctionResult& result) {
    const Fields fields(data, "data");
    result.FunctionName = fields.Text("FunctionName").value_or(std::string());
    // Copied whole and unchecked, because its type is up to the function. A null result reads the
    // same as none.
    if (const Json* value = fields.Find("FunctionResult")) result.FunctionResult = *value;
    result.FunctionResultSize = fields.Int32("FunctionResultSize");
    result.FunctionResultTooLarge = fields.Bool("FunctionResultTooLarge");
    result.ExecutionTimeMilliseconds = fields.Int32("ExecutionTimeMilliseconds");
    // A failure of the function itself is recorded here, not thrown: the answer was readable.
    // Whoever takes the result must look at Error before using FunctionResult. Missing parts of
    // the error become empty texts, so its presence is the only signal.
    if (const auto error = fields.Object("Error")) {
        result.Error = FunctionExecutionError{error->Text("Error").value_or(std::string()),
                                              error->Text("Message").value_or(std::string()),
                                              error->Text("StackTrace").value_or(std::string())};
    }
}

void FromJson(const Json& data, GetLeaderboardAroundPlayerResult& result) {
    const Fields fields(data, "data");
    result.Leaderboard = fields.List<PlayerLeaderboardEntry>("Leaderboard", [](const Fields& entry) {
        PlayerLeaderboardEntry read;
        read.PlayFabId = entry.RequiredText("PlayFabId");
        read.DisplayName = entry.Text("DisplayName");
        // A missing position or score becomes 0, so an entry without one looks like a real 0. Only
        // the player id is required.
        read.Position = entry.Int32("Position").value_or(0);
        read.StatValue = entry.Int32("StatValue").value_or(0);
        if (const auto profile = entry.Object("Profile")) read.Profile = ReadProfile(*profile);
        return read;
    });
    // Left without a value when absent, unlike the data versions above, which become 0.
    result.Version = fields.Version("Version");
}

void FromJson(const Json& data, OpenTradeResponse& result) { ReadTrade(data, result); }
void FromJson(const Json& data, AcceptTradeResponse& result) { ReadTrade(data, result); }
void FromJson(const Json& data, CancelTradeResponse& result) { ReadTrade(data, result); }

void FromJson(const Json& data, GetUserInventoryResult& result) {
    result.Inventory = Fields(data, "data").List<ItemInstance>("Inventory", [](const Fields& item) {
        // Both ids are required, so an item that lacks either fails the whole inventory.
        return ItemInstance{item.RequiredText("ItemInstanceId"), item.RequiredText("ItemId")};
    });
}

void FromJson(const Json& data, InitiateFileUploadsResponse& result) {
    const Fields fields(data, "data");
    ReadFileAnswer(fields, result);
    // An absent list reads as no uploads, so the caller should check that the file it asked for is
    // there. A listed file needs both its name and its URL. The URL is taken as text, and its form
    // is not checked here.
    result.UploadDetails = fields.List<UploadFileDetails>("UploadDetails", [](const Fields& details) {
        return UploadFileDetails{details.RequiredText("FileName"), details.RequiredText("UploadUrl")};
    });
}

// Finalizing and getting files also return the files' metadata; aborting and deleting return just
// the entity and version.
void FromJson(const Json& data, FinalizeFileUploadsResponse& result) { ReadFileMetadata(Fields(data, "data"), result); }
void FromJson(const Json& data, AbortFileUploadsResponse& result) { ReadFileAnswer(Fields(data, "data"), result); }
void FromJson(const Json& data, DeleteFilesResponse& result) { ReadFileAnswer(Fields(data, "data"), result); }
void FromJson(const Json& data, GetFilesResponse& result) { ReadFileMetadata(Fields(data, "data"), result); }

} // namespace platform
