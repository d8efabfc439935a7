#pragma once

// TicksController: the tick wallet. The stock lives in the save record and is
// compared and shown floored, while a take subtracts the exact price. The
// scene object trickles 0.5 ticks per real second into a nearly empty stock,
// so a player who spent everything can always start again.

#include "game/base/Singleton.h"
#include "game/save/ResourcesModel.h"
#include "game/save/StatsModel.h"
#include "numbers/BigDouble.h"

namespace game {

class TicksController : public Singleton<TicksController> {
public:
    static constexpr double kTrickleBelow = 100.0;
    static constexpr float kTricklePerSecond = 0.5f;

    static game::ResourcesModel& resourcesModel();
    static StatsModel& stats();

    // floor(Ticks).
    static numbers::BigDouble CurrentTicks();
    // Production per second of the first tick-generating autobuyer; 0 while
    // no autobuyer controller exists.
    static numbers::BigDouble TicksPerSecond();

    // Adds to the stock and the lifetime total; nothing while prestige is
    // unlocked.
    static void AddTicks(const numbers::BigDouble& ticks);
    static bool CanAfford(const numbers::BigDouble& ticks);
    static bool TakeTicks(const numbers::BigDouble& ticks);
    static numbers::BigDouble HowManyCanBuy(const numbers::BigDouble& ticksCost);
    static double GetPercentOfAmount(const numbers::BigDouble& ticks);

    // One frame of the trickle with the real frame time.
    static void RunTrickle(float unscaledDeltaTime);

protected:
    void Update() override;
};

} // namespace game
