#pragma once

// The details card's power and multi offers. Power levels are paid in the
// autobuyer's own levels and gears and refreshed every frame; multi levels
// are paid in the parent's levels and gears, refreshed five times a second,
// and not offered at the top of the chain (which has no parent).

#include "engine/core/Component.h"
#include "numbers/BigDouble.h"

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

// What both offers show: their level, how many levels the share buys, and
// the two prices.
class UpgradeButtonPrefabBase : public engine::Component {
public:
    engine::Button* buyButton = nullptr;
    engine::Label* upgradeName = nullptr;
    engine::Label* buyAmount = nullptr;
    engine::Label* costOne = nullptr;
    engine::Label* costTwo = nullptr;
    BaseAutoBuyerSO* baseAutoBuyerSO = nullptr;

protected:
    // "+ count", "- levelCost levelPaid", "- gearCost <gears>"; the button
    // can be pressed exactly when the share buys some.
    void ShowOffer(const numbers::BigDouble& count, const numbers::BigDouble& levelCost, std::string_view levelPaid,
                   const numbers::BigDouble& gearCost);
    void ShowNothing();
    // Wires the button to BuyAmount alone, when an autobuyer is bound.
    void Rewire();
    virtual void BuyAmount() = 0;

    template <class T>
    static T& BuildOffer(engine::GameObject& parent, const char* name);
};

class PowerUpgradeButtonPrefab : public UpgradeButtonPrefabBase {
public:
    // Binds the offer to `autoBuyer`; nullptr shows no offer.
    void Setup(BaseAutoBuyerSO* autoBuyer);
    void UpdateButton();
    void UpdatePowerLevel();
    // The click; the chime comes with PowerUpgraded.
    void BuyAmount() override;

    static PowerUpgradeButtonPrefab& Build(engine::GameObject& parent);

protected:
    void Update() override;
};

class MultiUpgradeButtonPrefab : public UpgradeButtonPrefabBase {
public:
    float updateCooldown = 0.2f;
    float updateCooldownTimeLeft = 0.0f;

    // Binds the offer to `autoBuyer` and hides it when the autobuyer has no
    // parent (or none is given).
    void Setup(BaseAutoBuyerSO* autoBuyer);
    void UpdateButton();
    void UpdateMultiLevel();
    // The click; the chime comes with MultiUpgraded.
    void BuyAmount() override;

    static MultiUpgradeButtonPrefab& Build(engine::GameObject& parent);

protected:
    void Update() override;
};

}  // namespace game
