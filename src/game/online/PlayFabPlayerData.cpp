/*
 * Writes, reads and removes string entries of the logged-in player. Each operation checks the
 * login first, builds one request and passes it to PlayFabConnection::Ask; the awaited answer then
 * becomes the result, a success flag for changes and a map for reads. Removal goes through the
 * same UpdateUserData call as a write, with KeysToRemove filled instead of Data.
 */
#include "game/online/PlayFabPlayerData.h"

#include "game/json/JsonSerializationFunctions.h"
#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogging.h"
#include "game/online/PlayFabLogin.h"

namespace game {

using platform::BackendClient;

engine::Task<bool> PlayFabPlayerData::SetPlayerTitleData(TitleData data) {
    PlayFabLogin::RequireConnection();
    data[std::string(PlayFabLogging::defaultLogFileName)] = JsonSerializationFunctions::Serialize(PlayFabLogging::GetLog());
    platform::UpdateUserDataRequest request;
    // Data is an optional and has to be engaged before the loop dereferences it; an empty map
    // would still have gained the log entry by now.
    request.Data.emplace();
    for (auto& [key, value] : data) (*request.Data)[key] = std::move(value);
    auto answerCall = PlayFabConnection::Ask<platform::UpdateUserDataResult>([&](auto& client, auto ok, auto error) {
        client.UpdateUserData(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    co_return answer.ok();
}

engine::Task<PlayFabPlayerData::TitleData> PlayFabPlayerData::GetPlayerTitleData(std::vector<std::string> keys) {
    PlayFabLogin::RequireConnection();
    platform::GetUserDataRequest request;
    request.Keys = std::move(keys);
    auto answerCall = PlayFabConnection::Ask<platform::GetUserDataResult>([&](auto& client, auto ok, auto error) {
        client.GetUserData(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    TitleData data;
    if (answer.ok()) {
        // The result is touched only after ok(), so a refused read and a player holding none of
        // the keys look alike to the caller.
        for (const auto& [key, record] : answer.result->Data) data.emplace(key, record.Value);
    }
    co_return data;
}

engine::Task<bool> PlayFabPlayerData::DeletePlayerTitleData(std::vector<std::string> keys) {
    PlayFabLogin::RequireConnection();
    platform::UpdateUserDataRequest request;
    request.KeysToRemove = std::move(keys);
    auto answerCall = PlayFabConnection::Ask<platform::UpdateUserDataResult>([&](auto& client, auto ok, auto error) {
        client.UpdateUserData(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    co_return answer.ok();
}

} // namespace game
