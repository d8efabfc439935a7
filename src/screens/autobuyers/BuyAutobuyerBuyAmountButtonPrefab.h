#pragma once

// BuyAutobuyerBuyAmountButtonPrefab: the button that cycles the share of
// what the player can afford that one purchase takes: 1 %, 25 %, 50 %,
// 100 %, and round again. The choice lives in the save record; the offers
// pick it up at their next refresh.

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class BuyAutobuyerBuyAmountButtonPrefab : public engine::Component {
public:
    engine::Button* changeButton = nullptr;
    engine::Label* amount = nullptr;

    // "+ <share>%".
    void SetText();
    // The click: the next share of the cycle.
    void ChangeAmount();

    // A small button of `width` in a row.
    static BuyAutobuyerBuyAmountButtonPrefab& Build(engine::GameObject& parent, float width);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
