#pragma once

// GreedyPlayer: the simulator's player, a component of the main scene. Every
// second of game time it walks a fixed order of preference once and buys
// whatever is affordable, through the calls the screens make:
//
//   1. prestige, as soon as the run is capped;
//   2. time shards: the gear and the gear-cost prestige upgrades, then the
//      autobuyers' prestige levels (bottom of the chain first);
//   3. the exchange, when it pays: its tick and gear prices are at most
//      exchangeShare of the stocks;
//   4. enhancement orbs: per autobuyer (bottom first) base production, gear
//      upgrade, power cost and multi cost enhancements, then the three
//      automations;
//   5. items: with levels of the paying autobuyer, Bronze for owned items
//      below it (so they survive prestige), new items with gems, then the
//      higher grades;
//   6. autobuyers from the top of the chain down: gear, power and multi
//      upgrades (the cached offers after a Run*Costs refresh), then levels,
//      all at the player's buy share.
//
// At most one purchase of each kind per autobuyer and pass; the shares do the
// rest. The half price and the change of paying autobuyer are not used.

#include "engine/core/Component.h"
#include "game/save/BuyAmountPercent.h"

namespace game {
class BaseAutoBuyerSO;
}

namespace app {

struct GreedyOptions {
    double checkSeconds = 1.0;
    game::BuyAmountPercent share = game::BuyAmountPercent::Hundred;
    bool prestige = true;
    // The exchange pays when each of its tick and gear prices is at most this
    // share of the stock.
    double exchangeShare = 0.01;
};

// What purchases bought, by kind.
struct GreedyPurchases {
    int prestiges = 0;
    int shardUpgrades = 0;
    int exchanges = 0;
    int orbUpgrades = 0;
    int items = 0;
    int grades = 0;
    int autobuyerUpgrades = 0;
    int levels = 0;

    int total() const {
        return prestiges + shardUpgrades + exchanges + orbUpgrades + items + grades + autobuyerUpgrades + levels;
    }
    GreedyPurchases& operator+=(const GreedyPurchases& other);
};

class GreedyPlayer : public engine::Component {
public:
    // tally, when given, sums every pass of this player (it may outlive the
    // scene; a new scene gets a new player).
    explicit GreedyPlayer(GreedyOptions options = {}, GreedyPurchases* tally = nullptr);

    // One walk over the order of preference.
    GreedyPurchases PlayOnce();

    // False when the open run can never afford anything again: no purchase
    // the player makes is affordable, and none of the stocks it lacks can
    // grow. Conservative: an owned cyclic item counts as growth.
    static bool AnythingWithinReach();

    // An autobuyer's own purchases, one of each at the player's share.
    struct AutobuyerOffers {
        bool level = false;
        bool power = false;
        bool multi = false;
        bool gear = false;

        bool any() const { return level || power || multi || gear; }
    };
    // Which of them the stocks on hand pay for.
    static AutobuyerOffers AffordableNow(const game::BaseAutoBuyerSO& autobuyer);
    // The next item draw paid with levels of the paying autobuyer.
    static bool ItemDrawAffordableNow();

    const GreedyOptions& options() const { return options_; }

protected:
    void Start() override;
    void Update() override;

private:
    void BuyWithShards(GreedyPurchases& bought);
    void TradeOnExchange(GreedyPurchases& bought);
    void BuyWithOrbs(GreedyPurchases& bought);
    void BuyItems(GreedyPurchases& bought);
    void BuyAutobuyers(GreedyPurchases& bought);

    GreedyOptions options_;
    GreedyPurchases* tally_ = nullptr;
    double untilCheck_ = 0.0;
};

} // namespace app
