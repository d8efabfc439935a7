/*
 * Keeps the owned items in a map keyed by Guid, so an item has one entry however many copies are
 * held, next to the purchase counters and flags. Fields pairs each member with its stored name for
 * code that walks the record.
 */
#pragma once

// Items of the save record: the owned items by item Guid and the draw counters.

#include "game/helpers/Guid.h"
#include "game/save/OwnedItemModel.h"

#include <map>

namespace game {

struct ItemDataModel {
    // Ordered by Guid, so a walk gives the same order whatever the order of purchase.
    std::map<Guid, OwnedItemModel> ItemsOwned;
    double ItemsBoughtThisPrestigeWithAutobuyers = 0.0;
    double ItemsBoughtThisPrestigeWithGems = 0.0;
    double ItemsBoughtEver = 0.0;
    Guid SelectedAutoBuyer;
    bool HalfPriceBought = false;
    bool ChangeAutoBought = false;
    // The one flag here that starts true.
    bool NeverBoughtItem = true;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("ItemsOwned", self.ItemsOwned);
        visit("ItemsBoughtThisPrestigeWithAutobuyers", self.ItemsBoughtThisPrestigeWithAutobuyers);
        visit("ItemsBoughtThisPrestigeWithGems", self.ItemsBoughtThisPrestigeWithGems);
        visit("ItemsBoughtEver", self.ItemsBoughtEver);
        visit("SelectedAutoBuyer", self.SelectedAutoBuyer);
        visit("HalfPriceBought", self.HalfPriceBought);
        visit("ChangeAutoBought", self.ChangeAutoBought);
        visit("NeverBoughtItem", self.NeverBoughtItem);
    }
};

} // namespace game
