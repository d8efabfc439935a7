/*
 * Asks the backend client for the server's time and answers with a default DateTime both when the
 * client holds no login and when the backend returns an error.
 */
#include "game/online/PlayfabGeneralCalls.h"

#include "game/online/PlayFabConnection.h"
#include "game/online/PlayFabLogging.h"

namespace game {

engine::Task<DateTime> PlayfabGeneralCalls::GetServerTime() {
    engine::Task<BackendAnswer<platform::GetTimeResult>> call;
    // The try covers only the making of the request; the await below stays outside it.
    try {
        call = PlayFabConnection::Ask<platform::GetTimeResult>([](platform::BackendClient& client, auto ok, auto error) {
            client.GetTime(platform::GetTimeRequest{}, std::move(ok), std::move(error));
        });
    } catch (const platform::ClientNotLoggedIn&) {
        co_return DateTime{};
    }
    const auto answer = co_await std::move(call);
    if (!answer.ok()) {
        PlayFabLogging::SaveToLocalLogNoStack("Get Server Time Errror: " + answer.error->ErrorMessage,
                                              engine::LogType::Exception);
        co_return DateTime{};
    }
    co_return DateTime::FromUtc(answer.result->Time);
}

} // namespace game
