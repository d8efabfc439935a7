/*
 * Opens, accepts and cancels item trades, each by one backend request whose answer is awaited.
 * Failure is reported by exception, so FinishTrade and CancelTrade return true or throw, never
 * false. The TradeInfo from OpenTrade carries the ids the other two send back.
 */
#include "game/online/PlayfabTrade.h"

#include "game/online/PlayFabConnection.h"

#include <stdexcept>

namespace game {

using platform::BackendClient;

engine::Task<platform::TradeInfo> PlayfabTrade::OpenTrade(std::vector<std::string> itemsToTrade) {
    platform::OpenTradeRequest request;
    request.OfferedInventoryInstanceIds = std::move(itemsToTrade);
    auto answerCall = PlayFabConnection::Ask<platform::OpenTradeResponse>([&](auto& client, auto ok, auto error) {
        client.OpenTrade(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    // A successful answer without a Trade counts as a failure too, which keeps the dereference
    // below from reading an empty optional.
    if (!answer.ok() || !answer.result->Trade) throw std::runtime_error("OpenTrade failed, no trade open");
    co_return *answer.result->Trade;
}

engine::Task<bool> PlayfabTrade::FinishTrade(platform::TradeInfo tradeInfo) {
    platform::AcceptTradeRequest request;
    // An absent id is sent as an empty string rather than stopped here; the backend's answer then
    // decides the outcome.
    request.TradeId = tradeInfo.TradeId.value_or("");
    request.OfferingPlayerId = tradeInfo.OfferingPlayerId.value_or("");
    // Taken from tradeInfo as it stands; OpenTrade above sends only the offered items.
    request.AcceptedInventoryInstanceIds = tradeInfo.AcceptedInventoryInstanceIds;
    auto answerCall = PlayFabConnection::Ask<platform::AcceptTradeResponse>([&](auto& client, auto ok, auto error) {
        client.AcceptTrade(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    if (!answer.ok()) throw std::runtime_error("FinishTrade failed, items may not be moved");
    co_return true;
}

engine::Task<bool> PlayfabTrade::CancelTrade(platform::TradeInfo tradeInfo) {
    platform::CancelTradeRequest request;
    request.TradeId = tradeInfo.TradeId.value_or("");
    auto answerCall = PlayFabConnection::Ask<platform::CancelTradeResponse>([&](auto& client, auto ok, auto error) {
        client.CancelTrade(request, std::move(ok), std::move(error));
    });
    const auto answer = co_await answerCall;
    if (!answer.ok()) throw std::runtime_error("CancelTrade failed, trade may still be open");
    co_return true;
}

} // namespace game
