#pragma once

// PlayFabGetPlayerContent: one key of the title data (the same for every
// player, kept by the operator), parsed as the game's cloud JSON. Needs no
// login of the game's own, only the client's.

#include "engine/async/Task.h"
#include "game/json/JsonSerializationFunctions.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace game {

class ContentDataError : public std::runtime_error {
public:
    ContentDataError() : std::runtime_error("Error fetching content data") {}
};

class PlayFabGetPlayerContent {
public:
    // The key's value, default T when the title data does not hold it. A
    // failed read fails with ContentDataError, a value that is not T with the
    // parse error.
    template <class T>
    static engine::Task<T> GetContentData(std::string key) {
        const std::optional<std::string> text = co_await GetContentText(std::move(key));
        if (!text) co_return T{};
        co_return JsonSerializationFunctions::Deserialize<T>(*text);
    }

    // The key's text, absent when the title data does not hold it.
    static engine::Task<std::optional<std::string>> GetContentText(std::string key);
};

} // namespace game
