#pragma once

// PlayFabFiles: files kept with the player's backend entity, each one JSON
// value in the cloud conventions. An upload is three steps: the backend hands
// out an upload address, the bytes go there, and the upload is finalised;
// a refused start is aborted. Every operation needs a login.

#include "engine/async/Task.h"
#include "game/json/JsonSerializationFunctions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class LoadFileError : public std::runtime_error {
public:
    LoadFileError() : std::runtime_error("Load Cloud Save Failed") {}
};

class PlayFabFiles {
public:
    template <class T>
    static engine::Task<bool> SaveFile(const T& saveFile, std::string saveFileName) {
        // Serialised at the call: the caller may change the value at once.
        return SaveFileText(JsonSerializationFunctions::Serialize(saveFile), std::move(saveFileName));
    }
    // The file read as T; a default T when the entity has no such file.
    template <class T>
    static engine::Task<T> LoadFile(std::string fileName) {
        const std::optional<std::string> text = co_await LoadFileText(std::move(fileName));
        if (!text) co_return T{};
        co_return JsonSerializationFunctions::Deserialize<T>(*text);
    }
    static engine::Task<bool> DeleteFiles(std::vector<std::string> fileNames);

    // The same for text already in hand.
    static engine::Task<bool> SaveFileText(std::string json, std::string saveFileName);
    // Absent when there is no such file; LoadFileError when the list or the
    // download fails.
    static engine::Task<std::optional<std::string>> LoadFileText(std::string fileName);
};

} // namespace game
