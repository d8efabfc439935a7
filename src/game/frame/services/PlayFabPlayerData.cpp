/*
 * Adds the current error log to the player's key-value data and passes both to the installed
 * writer, after checking for a login.
 */
#include "game/frame/services/PlayFabPlayerData.h"

#include "game/frame/services/PlayFabLogging.h"
#include "game/frame/services/PlayFabLogin.h"
#include "game/json/JsonSerializationFunctions.h"

namespace game {

namespace {
PlayFabPlayerData::Writer& CurrentWriter() {
    static PlayFabPlayerData::Writer writer;
    return writer;
}
} // namespace

engine::Task<bool> PlayFabPlayerData::SetPlayerTitleData(TitleData data) {
    PlayFabLogin::RequireConnection();
    // Assignment replaces an entry the caller already put under the log's key, so the current log
    // wins.
    data[std::string(PlayFabLogging::defaultLogFileName)] = JsonSerializationFunctions::Serialize(PlayFabLogging::GetLog());
    // Copied: the writer may be replaced while this write is in flight.
    const Writer writer = CurrentWriter();
    // Invoking an empty std::function would throw bad_function_call instead.
    if (!writer) throw NoBackendClient();
    co_return co_await writer(std::move(data));
}

void PlayFabPlayerData::SetWriter(Writer writer) { CurrentWriter() = std::move(writer); }

void PlayFabPlayerData::ResetForTests() { CurrentWriter() = nullptr; }

} // namespace game
