#include "platform/backend/BackendModels.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace platform {

// ---- Time -------------------------------------------------------------------

std::optional<BackendTime> ParseBackendTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS[.fraction]Z
    if (text.size() < 20 || text.back() != 'Z') return std::nullopt;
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
    int millis = 0;
    std::size_t at = 19;
    if (text[at] == '.') {
        ++at;
        int scale = 100;
        const std::size_t first = at;
        while (at < text.size() - 1 && text[at] >= '0' && text[at] <= '9') {
            millis += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == first) return std::nullopt;
    }
    if (at != text.size() - 1) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return BackendTime{std::chrono::sys_days{date}} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second} + std::chrono::milliseconds{millis};
}

std::string FormatBackendTime(BackendTime time) {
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
    Fields(const Json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Fault(where_, "is not an object");
    }

    [[noreturn]] static void Fault(const std::string& where, const char* what) {
        throw BackendAnswerFault(where + " " + what);
    }

    const Json* Find(const char* name) const {
        const auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return nullptr;
        return &*it;
    }
    std::string Path(const char* name) const { return where_ + "." + name; }

    std::optional<std::string> Text(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        if (!value->is_string()) Fault(Path(name), "is not a text");
        return value->get<std::string>();
    }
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
        if (!value->is_number_unsigned() || value->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            Fault(Path(name), "is not a version number");
        return static_cast<std::uint32_t>(value->get<std::uint64_t>());
    }
    std::optional<BackendTime> Time(const char* name) const {
        const auto text = Text(name);
        if (!text) return std::nullopt;
        auto time = ParseBackendTime(*text);
        if (!time) Fault(Path(name), "is not a UTC date-time");
        return time;
    }
    std::optional<Fields> Object(const char* name) const {
        const Json* value = Find(name);
        if (!value) return std::nullopt;
        return Fields(*value, Path(name));
    }
    std::optional<UserDataPermission> Permission(const char* name) const {
        const auto text = Text(name);
        if (!text) return std::nullopt;
        if (*text == "Private") return UserDataPermission::Private;
        if (*text == "Public") return UserDataPermission::Public;
        Fault(Path(name), "is neither Private nor Public");
    }

    const Json& object() const { return object_; }
    const std::string& where() const { return where_; }

private:
    const Json& object_;
    std::string where_;
};

// ---- Writing ----------------------------------------------------------------

template <class T>
void Put(Json& json, const char* name, const std::optional<T>& value) {
    if (value) json[name] = *value;
}

Json ToJson(const PlayerProfileViewConstraints& constraints) {
    return Json{{"ShowCreated", constraints.ShowCreated}, {"ShowDisplayName", constraints.ShowDisplayName}};
}

Json ToJson(const GetPlayerCombinedInfoRequestParams& params) {
    Json json{{"GetPlayerProfile", params.GetPlayerProfile}};
    if (params.ProfileConstraints) json["ProfileConstraints"] = ToJson(*params.ProfileConstraints);
    return json;
}

void PutInfo(Json& json, const std::optional<GetPlayerCombinedInfoRequestParams>& info) {
    if (info) json["InfoRequestParameters"] = ToJson(*info);
}

const char* PermissionText(UserDataPermission permission) {
    return permission == UserDataPermission::Public ? "Public" : "Private";
}

} // namespace

Json ToJson(const LoginWithCustomIDRequest& request) {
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
    Json json = Json::object();
    Put(json, "Keys", request.Keys);
    Put(json, "PlayFabId", request.PlayFabId);
    Put(json, "IfChangedFromDataVersion", request.IfChangedFromDataVersion);
    return json;
}

Json ToJson(const UpdateUserDataRequest& request) {
    Json json = Json::object();
    if (request.Data) {
        Json data = Json::object();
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

void FromJson(const Json& data, LoginResult& result) {
    const Fields fields(data, "data");
    result.SessionTicket = fields.Credential("SessionTicket");
    result.PlayFabId = fields.RequiredText("PlayFabId");
    result.NewlyCreated = fields.Bool("NewlyCreated").value_or(false);
    result.LastLoginTime = fields.Time("LastLoginTime");
    if (const auto token = fields.Object("EntityToken")) {
        EntityTokenResponse& entityToken = result.EntityToken.emplace();
        entityToken.EntityToken = token->Credential("EntityToken");
        entityToken.TokenExpiration = token->Time("TokenExpiration");
        if (const auto entity = token->Object("Entity")) {
            entityToken.Entity = EntityKey{entity->RequiredText("Id"), entity->RequiredText("Type")};
        }
    }
    if (const auto payload = fields.Object("InfoResultPayload")) {
        auto& info = result.InfoResultPayload.emplace();
        if (const auto profile = payload->Object("PlayerProfile")) {
            info.PlayerProfile = PlayerProfileModel{profile->Text("PlayerId"), profile->Text("DisplayName"),
                                                    profile->Time("Created")};
        }
    }
}

void FromJson(const Json& data, GetUserDataResult& result) {
    const Fields fields(data, "data");
    if (const auto records = fields.Object("Data")) {
        for (const auto& [key, value] : records->object().items()) {
            const Fields record(value, records->where() + "." + key);
            result.Data[key] = UserDataRecord{record.RequiredText("Value"), record.Time("LastUpdated"),
                                              record.Permission("Permission")};
        }
    }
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
            if (!value.is_string()) Fields::Fault(entries->where() + "." + key, "is not a text");
            result.Data[key] = value.get<std::string>();
        }
    }
}

void FromJson(const Json& data, GetTimeResult& result) {
    const Fields fields(data, "data");
    const auto time = fields.Time("Time");
    if (!time) Fields::Fault(fields.Path("Time"), "is missing");
    result.Time = *time;
}

} // namespace platform
