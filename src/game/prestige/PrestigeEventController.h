#pragma once

// The prestige screen's events: the shards held changed, the prestige items
// held changed, a prestige was made (raised once the reset is done, before
// the transition scene loads).

#include "engine/core/Event.h"

namespace game {

class PrestigeEventController {
public:
    using PrestigeEvent = engine::Event<>::Handler;
    inline static engine::Event<> UpdateShards;
    inline static engine::Event<> UpdatePrestigeItems;
    inline static engine::Event<> Prestiged;
    static void FireUpdateShards() { UpdateShards.FireUnguarded(); }
    static void FireUpdatePrestigeItems() { UpdatePrestigeItems.FireUnguarded(); }
    static void FirePrestiged() { Prestiged.FireUnguarded(); }
    static void ResetForTests();
};

} // namespace game
