#pragma once

// GeneratorGearUpgradePrefab: one line of the gears panel. It offers the gear
// upgrades one autobuyer can afford with its own levels and ticks, and buys
// them with its button. The offer is recomputed every quarter second of real
// time (a geometric-series count is not free); the button follows the kept
// offer every frame.
//
// A line stays hidden until its autobuyer is unlocked, then stays shown for
// the rest of the scene. It listens for level purchases from Setup until it
// is destroyed, because a hidden line has no other way to learn it may show.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

class GeneratorGearUpgradePrefab : public engine::Component {
public:
    engine::Button* buyButton = nullptr;
    engine::Label* upgradeEffect = nullptr;
    engine::Label* buyAmount = nullptr;
    engine::Label* costOne = nullptr;
    engine::Label* costTwo = nullptr;
    BaseAutoBuyerSO* baseAutoBuyerSO = nullptr;
    // The autobuyer's name over the line (not a text of its own: the cost in
    // levels names it too, but a heading is easier to find in a long list).
    engine::Label* autoName = nullptr;
    bool isUnlocked = false;
    float updateCooldown = 0.25f;
    float updateCooldownTimeLeft = 0.0f;

    // Binds the line to `autoBuyer`; its first refresh comes after
    // `firstWait` seconds of real time.
    void Setup(BaseAutoBuyerSO& autoBuyer, float firstWait);
    void CheckUnlocked();
    void UpdateText();
    void BuyUpgrade();

    // A card with the effect, the amount on the buy button and both prices.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void Update() override;
    void OnDestroy() override;
    void OnDespawn() override;

private:
    void StopListening();

    engine::Subscription levelBought_;
    engine::Subscription click_;
};

}  // namespace game
