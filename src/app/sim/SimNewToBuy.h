#pragma once

// SimNewToBuy: the moments a run offers the player something new to buy, and
// the longest stretch between them (a stretch a person spends only waiting).
//
// Something new to buy: a purchase of a kind the player could not make
// before, at the first moment the stocks on hand pay for one of it at the
// player's share, or at its purchase when the player bought it in the frame
// it became affordable. The kinds:
//   - in each run (prestige takes them away): an autobuyer's first level and
//     its first power, multi and gear upgrade; every item draw, paid with
//     levels or with gems, since each brings an item (and each paid with
//     levels costs 1e5 times the one before);
//   - once in the game (they survive prestige): an autobuyer's first prestige
//     level and the first level of each of its four enhancements and three
//     automations; each grade of each item; each of the two prestige
//     upgrades; each of the exchange's two trades.
// The prestige itself is the last new thing of a run: a run's stretches end
// at its prestige requirement. Levels of something already bought are not
// new. An autobuyer's unlock is not counted on its own: it comes with its
// child's first level, and until its own first level is affordable there is
// nothing more to buy.
//
//   SimNewToBuy newToBuy;
//   newToBuy.Observe(run, seconds, moments);   // each frame of the main scene
//   const SimStretch longest = LongestStretch(moments, 1, 0.0, requirementSeconds);

#include <array>
#include <string>
#include <vector>

namespace game {
class BaseItemSO;
}

namespace app {

struct SimNewMoment {
    int run = 1;
    double seconds = 0.0;
    std::string text;
};

struct SimStretch {
    double from = 0.0;
    double to = 0.0;
    // What opened and what closed the stretch ("run start", "prestige
    // requirement" at the ends).
    std::string fromText;
    std::string toText;

    double seconds() const { return to - from; }
    double minutes() const { return seconds() / 60.0; }
};

// The longest gap between the run's moments within [start, end], the two
// ends included as bounds; the first of equal gaps.
SimStretch LongestStretch(const std::vector<SimNewMoment>& moments, int run, double start, double end);

class SimNewToBuy {
public:
    // Appends to moments what the open run newly offers. Runs are observed in
    // order; a higher run forgets what prestige took away.
    void Observe(int run, double seconds, std::vector<SimNewMoment>& moments);

private:
    // Per autobuyer, in registry order.
    struct RunSeen {
        bool level = false;
        bool power = false;
        bool multi = false;
        bool gear = false;
    };
    static constexpr int kLastingKinds = 8; // prestige level, 4 enhancements, 3 automations

    int run_ = 0;
    std::vector<RunSeen> runSeen_;
    std::vector<std::array<bool, kLastingKinds>> lastingSeen_;
    int levelDraws_ = 0;
    int gemDraws_ = 0;
    std::vector<int> gradesSeen_; // per item of the item list
    bool prestigeGear_ = false;
    bool prestigeGearCost_ = false;
    bool orbTrade_ = false;
    bool gemTrade_ = false;
};

// "GearFlatIncreaseItemSO" or "AutoBuyerFreeLevelItemSO on Ticker".
std::string SimItemName(const game::BaseItemSO& item);

} // namespace app
