/*
 * Fetches one title data key per request and separates a failed read, which throws, from a key
 * that is not there.
 */
#include "game/online/PlayFabGetPlayerContent.h"

#include "game/online/PlayFabConnection.h"

namespace game {

engine::Task<std::optional<std::string>> PlayFabGetPlayerContent::GetContentText(std::string key) {
    platform::GetTitleDataRequest request;
    request.Keys = std::vector<std::string>{key};
    auto answerCall = PlayFabConnection::Ask<platform::GetTitleDataResult>([&](auto& client, auto ok, auto error) {
            client.GetTitleData(request, std::move(ok), std::move(error));
        });
    const auto answer = co_await answerCall;
    if (!answer.ok()) throw ContentDataError();
    const auto found = answer.result->Data.find(key);
    // A successful answer may lack the key; GetContentData then gives a default T instead of an
    // error.
    if (found == answer.result->Data.end()) co_return std::nullopt;
    co_return found->second;
}

} // namespace game
