#pragma once

// EventsController: the game's events hub. The economy tells the screens that
// something changed, and the screens tell each other which autobuyer was
// picked. The lists are static: they outlive scene loads, so every listener
// removes its handlers when it is disabled or destroyed. Handlers of a
// component (Add(this, &Class::Method)) are skipped once it is destroyed. A
// handler that throws ends the raise and the error reaches the raiser.

#include "engine/core/Event.h"

namespace game {

class BaseAutoBuyerSO;

class EventsController {
public:
    // Handler types.
    using GameEvent = engine::Event<>::Handler;
    using AutoBuyerEvent = engine::Event<BaseAutoBuyerSO*>::Handler;
    using GameBoolEvent = engine::Event<bool>::Handler;

    inline static engine::Event<> UpdateGold;
    inline static engine::Event<> UpdateGems;
    inline static engine::Event<> AutobuyerLevelBought;
    inline static engine::Event<BaseAutoBuyerSO*> AutoSelectorLineItemClicked;
    inline static engine::Event<BaseAutoBuyerSO*> AutoUpgradeSelectorLineItemClicked;
    inline static engine::Event<> PowerUpgraded;
    inline static engine::Event<> MultiUpgraded;
    inline static engine::Event<> UpdateGearUpgrades;
    inline static engine::Event<> UpdateGearsFinished;

    static void FireUpdateGold() { UpdateGold.FireUnguarded(); }
    static void FireUpdateGems() { UpdateGems.FireUnguarded(); }
    static void FireAutobuyerLevelBought() { AutobuyerLevelBought.FireUnguarded(); }
    static void FireAutoSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer) {
        AutoSelectorLineItemClicked.FireUnguarded(autoBuyer);
    }
    static void FireAutoUpgradeSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer) {
        AutoUpgradeSelectorLineItemClicked.FireUnguarded(autoBuyer);
    }
    static void FirePowerUpgraded() { PowerUpgraded.FireUnguarded(); }
    static void FireMultiUpgraded() { MultiUpgraded.FireUnguarded(); }
    static void FireUpdateGearUpgrades() { UpdateGearUpgrades.FireUnguarded(); }
    static void FireUpdateGearsFinished() { UpdateGearsFinished.FireUnguarded(); }

    // Empties every list (tests).
    static void ResetForTests();
};

} // namespace game
