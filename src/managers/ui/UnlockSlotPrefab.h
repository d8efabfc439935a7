#pragma once

// UnlockSlotPrefab: buys one more equip slot for gems. Its caption is the
// next slot's price; after a purchase it shows the price of the slot after,
// and the button turns grey once no further slot can be bought.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class UnlockSlotPrefab : public engine::Component {
public:
    engine::Label* cost = nullptr;
    engine::Button* buyButton = nullptr;

    // ManagerController::BuyNewManagerSlot; false when it refused.
    bool BuyNewSlot();

    // The widget under parent (the managers panel places one beside its limits).
    static UnlockSlotPrefab& Build(engine::GameObject* parent);
    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCost();
    void Buy() { BuyNewSlot(); }
};

}  // namespace game
