#pragma once

// The offers' events. Each raiser raises only while someone listens;
// handlers come and go by compare-and-swap of the list (engine::Event).
// Only DailyRewardComplete has a listener in this game: the daily offer's
// scheduler, which hides its widget.

#include "engine/core/Event.h"

#include <functional>

namespace game {

using AdEvent = std::function<void()>;

class AdEvents {
public:
    inline static engine::Event<> DailyRewardComplete;
    inline static engine::Event<> RoundOverBonusGiven;
    inline static engine::Event<> WelcomeBackBonusGiven;

    static void FireDailyRewardComplete() { FireIfHeard(DailyRewardComplete); }
    static void FireRoundOverBonusGiven() { FireIfHeard(RoundOverBonusGiven); }
    static void FireWelcomeBackBonusGiven() { FireIfHeard(WelcomeBackBonusGiven); }

    static void ResetForTests() {
        DailyRewardComplete.Clear();
        RoundOverBonusGiven.Clear();
        WelcomeBackBonusGiven.Clear();
    }

private:
    static void FireIfHeard(const engine::Event<>& event) {
        if (event.HasListeners()) event.Fire();
    }
};

}  // namespace game
