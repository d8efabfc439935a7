#pragma once

// Item trades between players, over a minimal inventory of item instances
// (an instance id, its catalog id, its owner; granted by the operator):
// /Client/GetUserInventory, OpenTrade, AcceptTrade, CancelTrade.
//
// Does: an offer locks its instances (they cannot be offered or given
// again while the trade is open); an accept gives exactly the requested
// catalog items, by a player on the allowed list (when there is one) who is
// not the offerer, and both sides' items change owners in one transaction;
// only the offerer cancels. An instance that is not the caller's and one
// that does not exist get the same answer, so ids of others' items leak
// nothing.
// Does not: a catalog (catalog ids are any text), currencies, expiry.

#include "backend/Call.h"

namespace backend {

ordered_json GetUserInventory(Call& call);
ordered_json OpenTrade(Call& call);
ordered_json AcceptTrade(Call& call);
ordered_json CancelTrade(Call& call);

} // namespace backend
