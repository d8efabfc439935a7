/*
 * Raises the manager events on behalf of the rest of the game. Each function passes its argument
 * straight to the matching static event, whose subscribed handlers do the actual work, so nothing
 * is stored here. Card events hand on the caller's own shared pointer, which lets handlers compare
 * cards by address.
 */
#include "managers/ManagerEvents.h"

namespace game {

void ManagerEvents::FireManagerSelected(const ManagerPtr& manager) { ManagerSelected.FireUnguarded(manager); }
void ManagerEvents::FireManagerMergeSelected(const ManagerPtr& manager) { ManagerMergeSelected.FireUnguarded(manager); }
void ManagerEvents::FireManagerSelectedToMerge(const ManagerPtr& manager) {
    // Only this event filters out an empty pointer; the other card events pass one on unchecked,
    // so their handlers must expect it.
    if (!manager) return;
    ManagerSelectedToMerge.FireUnguarded(manager);
}
void ManagerEvents::FireManagerSelectedToSell(const ManagerPtr& manager) { ManagerSelectedToSell.FireUnguarded(manager); }
void ManagerEvents::FireManagerPurchased(const ManagerPtr& manager) { ManagerPurchased.FireUnguarded(manager); }
void ManagerEvents::FireManagerSlotPurchased() { ManagerSlotPurchased.FireUnguarded(); }
void ManagerEvents::FireManagerEquipped(const ManagerPtr& manager) { ManagerEquipped.FireUnguarded(manager); }
void ManagerEvents::FireManagerUnequipped(const ManagerPtr& manager) { ManagerUnequipped.FireUnguarded(manager); }
void ManagerEvents::FireManagerMerged() { ManagerMerged.FireUnguarded(); }
void ManagerEvents::FireEffectsCalculated() { EffectsCalculated.FireUnguarded(); }
void ManagerEvents::FireUpdateManagerShown() { UpdateManagerShown.FireUnguarded(); }
void ManagerEvents::FireTenStarManagerUnlock() { TenStarManagerUnlock.FireUnguarded(); }
void ManagerEvents::FireManagerPurchaseWindowClosed() { ManagerPurchaseWindowClosed.FireUnguarded(); }

// The lists are static and outlive any one test, so a newly added event needs its own Clear here
// or its handlers carry over into the next test.
void ManagerEvents::ResetForTests() {
    ManagerSelected.Clear();
    ManagerMergeSelected.Clear();
    ManagerSelectedToMerge.Clear();
    ManagerSelectedToSell.Clear();
    ManagerPurchased.Clear();
    ManagerSlotPurchased.Clear();
    ManagerEquipped.Clear();
    ManagerUnequipped.Clear();
    ManagerMerged.Clear();
    EffectsCalculated.Clear();
    UpdateManagerShown.Clear();
    TenStarManagerUnlock.Clear();
    ManagerPurchaseWindowClosed.Clear();
}

} // namespace game
