#pragma once

// BuyAutobuyerButtonPrefab: the details card's offer of levels of the
// selected autobuyer at the player's buy share, with its prices in ticks,
// gears and child levels. Refreshed five times a second.

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

class BuyAutobuyerButtonPrefab : public engine::Component {
public:
    engine::Button* buyButton = nullptr;
    engine::Label* buyAmount = nullptr;
    engine::Label* costOne = nullptr;
    engine::Label* costTwo = nullptr;
    engine::Label* costThree = nullptr;
    BaseAutoBuyerSO* baseAutoBuyerSO = nullptr;
    float updateCooldown = 0.2f;
    float updateCooldownTimeLeft = 0.0f;

    // Binds the offer to `autoBuyer`; nullptr shows no offer.
    void Setup(BaseAutoBuyerSO* autoBuyer);
    void UpdateButton();
    // The click: buys the levels on offer.
    void BuyAmount();

    // Adds the offer's column to `parent`.
    static BuyAutobuyerButtonPrefab& Build(engine::GameObject& parent);

protected:
    void Update() override;

private:
    void ShowNothing();
};

}  // namespace game
