#pragma once

// The buy popup and the notice shown in its place once a player owns as
// many cards as they may.
//
// GetNewManagerPrefab offers tiers 1 to 3; BuyTierManager takes the gems and
// runs the tier's purchase (which adds the card and shows its reveal), then
// closes. Too many cards or too few gems: nothing happens, the popup stays.

#include "game/base/UIPanel.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class GetNewManagerPrefab : public UIPanel<GetNewManagerPrefab> {
public:
    engine::Button* tierOneManagerButton = nullptr;
    engine::Button* tierTwoManagerButton = nullptr;
    engine::Button* tierThreeManagerButton = nullptr;
    engine::Label* tierOneText = nullptr;
    engine::Label* tierTwoText = nullptr;
    engine::Label* tierThreeText = nullptr;
    engine::Label* tierOneCost = nullptr;
    engine::Label* tierTwoCost = nullptr;
    engine::Label* tierThreeCost = nullptr;
    int lowManagerCost = 25;
    int medManagerCost = 200;
    int highManagerCost = 400;
    int tenManagerCost = 25000;
    int fiveteenManagerCost = 500000;
    int twentyManagerCost = 1000000;

    // True when the card was bought (and the popup closed).
    bool BuyTierManager(int tier, int cost);

    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class MaxManagerNoticePrefab : public UIPanel<MaxManagerNoticePrefab> {
public:
    static const engine::PoolTemplate& Template();
};

}  // namespace game
