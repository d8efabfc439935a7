#pragma once

// What a call's handler works with: the request body, read field by field
// with every fault named in errorDetails, and the player it acts for.

#include "backend/ApiError.h"
#include "backend/BackendServer.h"
#include "backend/Storage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Response;
}

namespace backend {

using nlohmann::ordered_json;

inline ApiError BadParam(const std::string& field, const std::string& message)
{
    return ApiError(400, ErrorCode::InvalidParams, "Invalid input parameters", {{field, {message}}});
}

// Reading a request body: every field checked for presence and type.
class Body {
public:
    explicit Body(const ordered_json& json)
        : json_(json)
    {
    }

    const ordered_json* Find(const char* field) const
    {
        const auto it = json_.find(field);
        return it == json_.end() || it->is_null() ? nullptr : &*it;
    }

    std::optional<std::string> OptionalString(const char* field) const
    {
        return Optional<std::string>(field, &ordered_json::is_string, " must be a string");
    }
    std::string RequiredString(const char* field) const
    {
        auto value = OptionalString(field);
        if (!value || value->empty()) {
            throw BadParam(field, std::string(field) + " is required");
        }
        return *value;
    }
    std::optional<bool> OptionalBool(const char* field) const
    {
        return Optional<bool>(field, &ordered_json::is_boolean, " must be true or false");
    }
    std::optional<std::int64_t> OptionalInteger(const char* field) const
    {
        return Optional<std::int64_t>(field, &ordered_json::is_number_integer, " must be a whole number");
    }
    std::optional<std::vector<std::string>> OptionalStringList(const char* field) const
    {
        const auto* value = Find(field);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_array()) {
            throw BadParam(field, std::string(field) + " must be a list of strings");
        }
        std::vector<std::string> list;
        for (const auto& item : *value) {
            if (!item.is_string()) {
                throw BadParam(field, std::string(field) + " must be a list of strings");
            }
            list.push_back(item.get<std::string>());
        }
        return list;
    }
    const ordered_json* OptionalObject(const char* field) const
    {
        const auto* value = Find(field);
        if (value != nullptr && !value->is_object()) {
            throw BadParam(field, std::string(field) + " must be an object");
        }
        return value;
    }

private:
    template <typename T>
    std::optional<T> Optional(const char* field, bool (ordered_json::*isType)() const noexcept,
                              const char* expected) const
    {
        const auto* value = Find(field);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!(value->*isType)()) {
            throw BadParam(field, std::string(field) + expected);
        }
        return value->get<T>();
    }

    const ordered_json& json_;
};

// One call in progress: what it may use, and the player it acts for.
struct Call {
    Storage& storage;
    const ServerSettings& settings;
    Body body;
    // The player of the session ticket or entity token; empty for the calls
    // that need neither.
    std::string playFabId;
    // The address the request came from (for the failed-login limits).
    std::string remoteAddress;
    // "http://127.0.0.1:PORT": where the URLs a call hands out point.
    std::string baseUrl;
};

// Writes an envelope as the answer (BackendServer.cpp); for the routes that
// are not JSON calls.
void Reply(httplib::Response& response, int status, const ordered_json& envelope);
void ReplyError(httplib::Response& response, const ApiError& error);


} // namespace backend
