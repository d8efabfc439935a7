#pragma once

// ManagerEvents: how the manager rules and the manager screens talk. Each
// event is a plain static list; handlers run in the order they subscribed,
// and a raise walks the list as it was when the raise began, so a handler
// may subscribe or unsubscribe (its own or another) while it runs.

#include "engine/core/Event.h"
#include "managers/ManagerModel.h"

namespace game {

class ManagerEvents {
public:
    using ManagerEvent = engine::Event<const ManagerPtr&>::Handler;
    using ManagerStandardEvent = engine::Event<>::Handler;

    // A tap on a card in the panel, or the reveal's equip-now: equip toggle.
    inline static engine::Event<const ManagerPtr&> ManagerSelected;
    // A tap on a card in the merge popup.
    inline static engine::Event<const ManagerPtr&> ManagerMergeSelected;
    // The merge popup's selection changed: the card's highlight toggles.
    inline static engine::Event<const ManagerPtr&> ManagerSelectedToMerge;
    // A tap on a card in the sell popup (selection and highlight toggle).
    inline static engine::Event<const ManagerPtr&> ManagerSelectedToSell;
    inline static engine::Event<const ManagerPtr&> ManagerPurchased;
    inline static engine::Event<> ManagerSlotPurchased;
    inline static engine::Event<const ManagerPtr&> ManagerEquipped;
    inline static engine::Event<const ManagerPtr&> ManagerUnequipped;
    inline static engine::Event<> ManagerMerged;
    inline static engine::Event<> EffectsCalculated;
    inline static engine::Event<> UpdateManagerShown;
    inline static engine::Event<> TenStarManagerUnlock;
    inline static engine::Event<> ManagerPurchaseWindowClosed;

    static void FireManagerSelected(const ManagerPtr& manager);
    static void FireManagerMergeSelected(const ManagerPtr& manager);
    // Does nothing for no card.
    static void FireManagerSelectedToMerge(const ManagerPtr& manager);
    static void FireManagerSelectedToSell(const ManagerPtr& manager);
    static void FireManagerPurchased(const ManagerPtr& manager);
    static void FireManagerSlotPurchased();
    static void FireManagerEquipped(const ManagerPtr& manager);
    static void FireManagerUnequipped(const ManagerPtr& manager);
    static void FireManagerMerged();
    static void FireEffectsCalculated();
    static void FireUpdateManagerShown();
    static void FireTenStarManagerUnlock();
    static void FireManagerPurchaseWindowClosed();

    // Drops every handler (tests).
    static void ResetForTests();
};

} // namespace game
