#pragma once

// ItemEventController: the item screen's events. A copy was granted, a
// grade was bought, a row was tapped. The lists are static and outlive scene
// loads, so listeners remove their handlers when they go.

#include "engine/core/Event.h"

namespace game {

class BaseItemSO;

class ItemEventController {
public:
    using ItemEvent = engine::Event<BaseItemSO*>::Handler;
    using EmptyItemEvent = engine::Event<>::Handler;

    inline static engine::Event<BaseItemSO*> UpdateItemQty;
    inline static engine::Event<BaseItemSO*> UpdateItemLevel;
    inline static engine::Event<BaseItemSO*> ItemClicked;

    static void FireUpdateItemQty(BaseItemSO* item) { UpdateItemQty.FireUnguarded(item); }
    static void FireUpdateItemLevel(BaseItemSO* item) { UpdateItemLevel.FireUnguarded(item); }
    static void FireItemClicked(BaseItemSO* item) { ItemClicked.FireUnguarded(item); }

    // Empties every list (tests).
    static void ResetForTests() {
        UpdateItemQty.Clear();
        UpdateItemLevel.Clear();
        ItemClicked.Clear();
    }
};

} // namespace game
