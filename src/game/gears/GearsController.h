#pragma once

// GearsController: the gear wallet and gear production. The rate is
//   3.5 ^ exponent x (1 + time-shard bonus) x prestige gear factor
// where the exponent is 1 plus every autobuyer's gear-upgrade share, times
// the gear-bonus item's effect. The exponent is class-wide and rebuilt from
// the saved gear levels when the scene object starts and after every
// gear-upgrade purchase; it is not saved.

#include "engine/core/Event.h"
#include "game/base/Singleton.h"
#include "game/save/ResourcesModel.h"
#include "numbers/BigDouble.h"

namespace game {

class GearPercentBonusItemSO;

class GearsController : public Singleton<GearsController> {
public:
    // Designer-set: the passive item that multiplies the exponent. While no
    // item system exists its effect reads as 1.
    GearPercentBonusItemSO* gearPercentBonusItemSO = nullptr;

    static game::ResourcesModel& resourceModel();
    static numbers::BigDouble CurrentGears();
    // 2 x GearBonus = 3.5.
    static numbers::BigDouble defaultGearsPerSecond();
    static numbers::BigDouble GearsGeneratedPerSecond();
    static numbers::BigDouble GearsGeneratedFromTimeShards();
    static numbers::BigDouble GearUpgradesPurchased() { return internalUppgradesPurchasedCount; }
    static numbers::BigDouble GearsGeneratedBonus() { return internalGearsGeneratedBonus; }

    // No event and no prestige test: callers decide.
    static void AddGears(const numbers::BigDouble& gears);
    static bool CanAfford(const numbers::BigDouble& gears);
    static bool TakeGears(const numbers::BigDouble& gears);
    static numbers::BigDouble HowManyCanBuy(const numbers::BigDouble& ticksCost);
    static double GetPercentOfAmount(const numbers::BigDouble& gears);

    void UpdateGearsGeneratedBonus();
    // Production of deltaTime seconds, while the run is open.
    void RunGearsUpdate(float deltaTime);
    void PrestigeReset();

    // Exponent 1, count 0 (tests).
    static void ResetForTests();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static numbers::BigDouble internalGearsGeneratedBonus = numbers::BigDouble::dOne;
    inline static numbers::BigDouble internalUppgradesPurchasedCount = numbers::BigDouble::dZero;
    engine::Subscription gearUpgradesSubscription_{};
};

} // namespace game
