#pragma once

// The economy's designer data from content/economy/: the autobuyer chain, the
// items, the two prestige upgrades and the main scene's references into them.
//
//   autobuyers.json         { "TickGeneratingAutobuyerList": { "autobuyers": [...] },
//                             "AutobuyerGeneratingAutobuyerList": { "baseTickCost": 2, ..., "autobuyers": [...] } }
//   items.json              { "items": [ { "kind": "GearFlatIncreaseItemSO", "itemId": "...", ... } ] }
//   prestige-upgrades.json  { "PrestigeGearUpgradeSO": {...}, "PrestigeGearCostUpgradeSO": {...} }
//   scene.json              { "ItemController": {...}, "GearsController": {...}, "PrestigeController": {...} }
//
// Big numbers are texts ("1e15"); links are Guids of other entries. Besides
// the field checks of ContentNode the reader refuses data that would break a
// run: a chain that does not go bottom to top one step per entry, links that
// do not mirror each other, a reference to the wrong kind of entry, an
// autobuyer with only one of its power and multi items, a period of 0.

#include "game/content/ContentSet.h"
#include "game/economy/EconomyScene.h"

#include <memory>
#include <string_view>

namespace game {

struct EconomyContent {
    static constexpr const char* kAutoBuyersFile = "economy/autobuyers.json";
    static constexpr const char* kItemsFile = "economy/items.json";
    static constexpr const char* kPrestigeUpgradesFile = "economy/prestige-upgrades.json";
    static constexpr const char* kSceneFile = "economy/scene.json";

    // Throws ContentError (file, entry, field) for the first fault found.
    static std::shared_ptr<EconomyData> Read(ContentSet& content);

    // The item's kind as the items file names it ("GearFlatIncreaseItemSO");
    // "item" for a class the file cannot name.
    static std::string_view KindName(const BaseItemSO& item);
};

} // namespace game
