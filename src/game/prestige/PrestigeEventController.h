#pragma once

// The prestige screen's events: the shards held changed, the prestige items
// held changed.

#include "engine/core/Event.h"

namespace game {

class PrestigeEventController {
public:
    using PrestigeEvent = engine::Event<>::Handler;
    inline static engine::Event<> UpdateShards;
    inline static engine::Event<> UpdatePrestigeItems;
    static void FireUpdateShards() { UpdateShards.FireUnguarded(); }
    static void FireUpdatePrestigeItems() { UpdatePrestigeItems.FireUnguarded(); }
    static void ResetForTests();
};

} // namespace game
