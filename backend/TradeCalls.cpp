/*
 * Turns inventory and trade requests into Storage calls and the results into JSON. The trade
 * handlers read the body first, so a malformed id list throws before the store is called, and then
 * pass the store's TradeStep to Answer, which either throws the matching error or renders the
 * trade. Ownership, the allowed list and the matching of items are judged inside the store's
 * single operation, not here, so no other request can slip in between check and change. The acting
 * player comes from call.playFabId, not from the body.
 */
#include "backend/TradeCalls.h"

#include "backend/TimeText.h"

#include <set>

namespace backend {

namespace {

// Compared with size(), so it counts bytes, not characters: 128 two-byte UTF-8 letters reach it.
constexpr std::size_t kMaxIdBytes = 256;

const char* StatusName(TradeStatus status)
{
    switch (status) {
    case TradeStatus::Open: return "Open";
    case TradeStatus::Filled: return "Filled";
    case TradeStatus::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new status is not handled.
    return "Open";
}

// A list of ids; instance ids may not repeat, catalog ids may (two of one
// item).
std::vector<std::string> ReadIds(const Body& body, const char* field, bool unique)
{
    // An absent field reads as an empty list; whether empty is acceptable is left to the caller.
    auto ids = body.OptionalStringList(field).value_or(std::vector<std::string>{});
    std::set<std::string> seen;
    for (const auto& id : ids) {
        if (id.empty() || id.size() > kMaxIdBytes) {
            throw BadParam(field, std::string(field) + " holds ids of 1 to " + std::to_string(kMaxIdBytes) + " bytes");
        }
        // Without unique the insert is skipped and repeats pass: two equal ids are fine in
        // RequestedCatalogItemIds but throw in OfferedInventoryInstanceIds.
        if (unique && !seen.insert(id).second) {
            throw BadParam(field, std::string(field) + " names " + id + " twice");
        }
    }
    return ids;
}

ordered_json InstanceIds(const std::vector<ItemInstance>& items)
{
    // Started as an array so that no items gives [] and not null.
    ordered_json ids = ordered_json::array();
    for (const auto& item : items) {
        ids.push_back(item.itemInstanceId);
    }
    return ids;
}

ordered_json CatalogIds(const std::vector<ItemInstance>& items)
{
    ordered_json ids = ordered_json::array();
    for (const auto& item : items) {
        ids.push_back(item.itemId);
    }
    return ids;
}

ordered_json TradeInfo(const Trade& trade)
{
    ordered_json info;
    info["Status"] = StatusName(trade.status);
    info["TradeId"] = trade.tradeId;
    info["OfferingPlayerId"] = trade.offeringPlayerId;
    info["OfferedInventoryInstanceIds"] = InstanceIds(trade.offered);
    // Built from the same vector as the instance ids above, so equal positions in both lists
    // describe the same item.
    info["OfferedCatalogItemIds"] = CatalogIds(trade.offered);
    info["RequestedCatalogItemIds"] = trade.requestedItemIds;
    info["AllowedPlayerIds"] = trade.allowedPlayerIds;
    // The accepting player and the two closing times are left out when unset, while the accepted
    // ids are written even when empty.
    if (trade.acceptedPlayerId) {
        info["AcceptedPlayerId"] = *trade.acceptedPlayerId;
    }
    info["AcceptedInventoryInstanceIds"] = InstanceIds(trade.accepted);
    info["OpenedAt"] = IsoTime(trade.openedAt);
    if (trade.filledAt) {
        info["FilledAt"] = IsoTime(*trade.filledAt);
    }
    if (trade.cancelledAt) {
        info["CancelledAt"] = IsoTime(*trade.cancelledAt);
    }
    return info;
}

// The answer of a trade step, or its refusal; `itemsField` is the request
// field whose items a refusal names.
ordered_json Answer(const TradeStep& step, const char* itemsField)
{
    switch (step.status) {
    case TradeStepStatus::Done: break;
    case TradeStepStatus::NoSuchTrade: throw BadParam("TradeId", "No such trade");
    case TradeStepStatus::NotOpen: throw ApiError(400, ErrorCode::InvalidParams, "The trade is no longer open");
    case TradeStepStatus::NotYourItem:
        throw BadParam(itemsField, "Item " + step.detail + " is not in your inventory");
    case TradeStepStatus::ItemInOpenTrade:
        throw BadParam(itemsField, "Item " + step.detail + " is offered in an open trade");
    case TradeStepStatus::NoSuchPlayer:
        // Ignores itemsField, because the fault lies in the list of allowed players and not in the
        // items.
        throw ApiError(400, ErrorCode::AccountNotFound, "No player " + step.detail,
                       {{"AllowedPlayerIds", {"No player " + step.detail}}});
    case TradeStepStatus::NotAllowed:
        throw ApiError(403, ErrorCode::NotAuthorized, "This trade is not open to you");
    case TradeStepStatus::OwnTrade:
        throw ApiError(403, ErrorCode::NotAuthorized, "A player cannot accept their own trade");
    case TradeStepStatus::NotOfferer:
        throw ApiError(403, ErrorCode::NotAuthorized, "Only the player who opened a trade can cancel it");
    case TradeStepStatus::ItemsDoNotMatch:
        throw BadParam(itemsField, "The accepted items must be the requested catalog items");
    }
    // Each refusal has thrown by now, so the status is Done. The dereference relies on the store
    // filling in trade with that status.
    return {{"Trade", TradeInfo(*step.trade)}};
}

} // namespace

ordered_json GetUserInventory(Call& call)
{
    ordered_json items = ordered_json::array();
    for (const auto& item : call.storage.Inventory(call.playFabId)) {
        items.push_back({{"ItemInstanceId", item.itemInstanceId}, {"ItemId", item.itemId}});
    }
    return {{"Inventory", std::move(items)}};
}

ordered_json OpenTrade(Call& call)
{
    TradeOffer offer;
    offer.offeringPlayerId = call.playFabId;
    offer.offeredInstanceIds = ReadIds(call.body, "OfferedInventoryInstanceIds", true);
    offer.requestedItemIds = ReadIds(call.body, "RequestedCatalogItemIds", false);
    offer.allowedPlayerIds = ReadIds(call.body, "AllowedPlayerIds", true);
    // Either side alone may be empty, so a gift (nothing requested) or a plain request (nothing
    // offered) passes; only a trade with both sides empty is refused.
    if (offer.offeredInstanceIds.empty() && offer.requestedItemIds.empty()) {
        throw BadParam("OfferedInventoryInstanceIds", "A trade offers or requests at least one item");
    }
    return Answer(call.storage.OpenTrade(offer, call.settings.now()), "OfferedInventoryInstanceIds");
}

ordered_json AcceptTrade(Call& call)
{
    const std::string offerer = call.body.RequiredString("OfferingPlayerId");
    const std::string tradeId = call.body.RequiredString("TradeId");
    // May be empty, as when a gift is accepted; the store decides whether the items match the
    // request.
    const auto accepted = ReadIds(call.body, "AcceptedInventoryInstanceIds", true);
    return Answer(call.storage.AcceptTrade(tradeId, offerer, call.playFabId, accepted, call.settings.now()),
                  "AcceptedInventoryInstanceIds");
}

ordered_json CancelTrade(Call& call)
{
    const std::string tradeId = call.body.RequiredString("TradeId");
    // A cancel lists no items, so TradeId is the field an item refusal would name.
    return Answer(call.storage.CancelTrade(tradeId, call.playFabId, call.settings.now()), "TradeId");
}

} // namespace backend
