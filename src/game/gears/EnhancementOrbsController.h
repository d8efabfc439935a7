#pragma once

// EnhancementOrbsController: the orb wallet. Orbs outlive prestige and pay
// for enhancements and automation. Every change raises UpdateOrbs; a refused
// spend raises nothing.

#include "engine/core/Event.h"
#include "game/save/ResourcesModel.h"
#include "numbers/BigDouble.h"

namespace game {

class EnhancementOrbEventController {
public:
    using OrbEvent = engine::Event<>::Handler;
    inline static engine::Event<> UpdateOrbs;
    static void FireUpdateOrbs() { UpdateOrbs.FireUnguarded(); }
    static void ResetForTests();
};

class EnhancementOrbsController {
public:
    static game::ResourcesModel& resourcesModel();
    static numbers::BigDouble EnhancementOrb();
    static bool CanAfford(const numbers::BigDouble& orbs);
    static bool SpendOrbs(const numbers::BigDouble& orbs);
    // Any amount, 0 too; also counted for the leaderboard.
    static void AddOrb(const numbers::BigDouble& orbs);
};

} // namespace game
