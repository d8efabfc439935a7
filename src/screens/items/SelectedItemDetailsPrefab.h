#pragma once

// SelectedItemDetailsPrefab: the item panel's card of the item last tapped
// in the list: its symbol, name, description, copies, effects, time left in
// its cycle, and a button that buys its next grade with gems. With nothing
// tapped (and after every hide) it is empty and its upgrade button is
// invisible and dead; at Gold the button is hidden the same way.
//
// It listens for taps from its first start until it is destroyed, and to the
// gems and the item's copies only while something is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/items/BaseItemSO.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class SelectedItemDetailsPrefab : public engine::Component {
public:
    engine::Label* itemImage = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* itemDescription = nullptr;
    engine::Label* qty = nullptr;
    engine::Label* singleEffect = nullptr;
    engine::Label* totalEffect = nullptr;
    engine::Label* timeLeft = nullptr;
    // Shown while no item is: what the empty card is for.
    engine::Label* emptyHint = nullptr;
    // The upgrade button's caption.
    engine::Label* upgradeButtonCost = nullptr;
    engine::Image* itemLevel = nullptr;
    engine::Button* upgradeButton = nullptr;

    BaseItemSO* baseItemSO() const { return baseItemSO_; }
    RunTimeItemSO* runTimeItemSO() const { return runTimeItemSO_; }
    ItemAttribute itemAttribute() const { return itemAttribute_; }
    bool selected() const { return selected_; }

    void UpgradeItem();
    void CheckCanBuyUpgrade();

    // The card, as a child of `parent`'s column.
    static SelectedItemDetailsPrefab& Build(engine::GameObject& parent);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Clear();
    void Select(BaseItemSO* item);
    void SetStaticText();
    void SetUpdateableText();
    void SetLevel();
    void OnUpdateItemQty(BaseItemSO* item);
    void HideUpgradeButton();

    BaseItemSO* baseItemSO_ = nullptr;
    RunTimeItemSO* runTimeItemSO_ = nullptr;
    ItemAttribute itemAttribute_ = ItemAttribute::NONE;
    bool selected_ = false;
    engine::Subscription clickedSubscription_;
    engine::Subscription gemsSubscription_;
    engine::Subscription qtySubscription_;
};

}  // namespace game
