#pragma once

// The rows of the item panel's list, one per owned item: the item's symbol
// over its grade's tint, its name and its copies. A tap shows the item in
// the details card. The row of a cyclic item adds a bar of how far its
// current cycle has run.
//
// While shown, a row follows its item: a new copy pulses the row and
// rewrites the copies, a new grade re-tints it. Rows are compared with the
// events' items by Guid, so a row never reads through its bound item to
// learn whether an event is its own.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "game/helpers/Guid.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace game {

class BaseItemSO;
class PassiveItemSO;
class RunTimeItemSO;

// What the two rows share.
class ItemLineItemPrefab : public engine::Component {
public:
    engine::Label* itemImage = nullptr;
    engine::Label* itemName = nullptr;
    engine::Label* qty = nullptr;
    engine::Button* button = nullptr;
    // Tinted with the grade's colour.
    engine::Image* itemLevel = nullptr;

    BaseItemSO* boundItem() const { return item_; }

    void SetLevel();
    void SetQty();
    void ClickItem();

protected:
    void Bind(BaseItemSO* item);
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateItemQty(BaseItemSO* item);
    void OnUpdateItemLevel(BaseItemSO* item);
    bool IsBound(const BaseItemSO* item) const;

    BaseItemSO* item_ = nullptr;
    Guid itemId_;
    engine::Subscription qtySubscription_;
    engine::Subscription levelSubscription_;
};

class PassiveItemLineItemPrefab : public ItemLineItemPrefab {
public:
    PassiveItemLineItemPrefab& Setup(PassiveItemSO* item);
    PassiveItemSO* passiveItemSO() const { return passiveItemSO_; }

    static const engine::PoolTemplate& DefaultTemplate();

private:
    PassiveItemSO* passiveItemSO_ = nullptr;
};

class RunTimeItemLineItemPrefab : public ItemLineItemPrefab {
public:
    // Filled with the share of the current cycle done.
    engine::Image* progressSlider = nullptr;

    RunTimeItemLineItemPrefab& Setup(RunTimeItemSO* item);
    RunTimeItemSO* runTimeItemSO() const { return runTimeItemSO_; }

    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void Update() override;

private:
    RunTimeItemSO* runTimeItemSO_ = nullptr;
};

}  // namespace game
