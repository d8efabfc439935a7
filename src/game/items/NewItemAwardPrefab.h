#pragma once

// NewItemAwardPrefab: the popup that shows a freshly drawn item: its symbol,
// name, description, copies and effects. A tap anywhere on it closes it and
// returns it to the pool.

#include "engine/pool/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/base/UIPanel.h"

namespace game {

class BaseItemSO;

class NewItemAwardPrefab : public UIPanel<NewItemAwardPrefab> {
public:
    engine::Label* itemName = nullptr;
    engine::Label* itemDescription = nullptr;
    engine::Label* qty = nullptr;
    engine::Label* singleEffect = nullptr;
    engine::Label* totalEffect = nullptr;
    // The item's inline symbol tag.
    engine::Label* itemImage = nullptr;
    // Tinted with the grade's colour.
    engine::Image* itemLevel = nullptr;

    void Setup(BaseItemSO* item);
    BaseItemSO* baseItemSO() const { return baseItemSO_; }

    // The popup's widget tree, drawn full screen under the popup area.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void Update() override;
    void OnDisable() override;

private:
    BaseItemSO* baseItemSO_ = nullptr;
};

} // namespace game
