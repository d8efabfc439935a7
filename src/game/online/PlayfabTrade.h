#pragma once

// PlayfabTrade: trades of inventory items between players. A trade is opened
// to any player, accepted by one, or cancelled by the player who opened it.

#include "engine/async/Task.h"
#include "platform/backend/BackendModels.h"

#include <string>
#include <vector>

namespace game {

class PlayfabTrade {
public:
    // Fails with "OpenTrade failed, no trade open".
    static engine::Task<platform::TradeInfo> OpenTrade(std::vector<std::string> itemsToTrade);
    // Fails with "FinishTrade failed, items may not be moved".
    static engine::Task<bool> FinishTrade(platform::TradeInfo tradeInfo);
    // Fails with "CancelTrade failed, trade may still be open".
    static engine::Task<bool> CancelTrade(platform::TradeInfo tradeInfo);
};

} // namespace game
