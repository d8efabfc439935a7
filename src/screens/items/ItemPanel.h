#pragma once

// ItemPanel: the main screen's item panel. It lists the items the player
// owns (a row each, appended as new items come, never removed while the
// scene lives), shows the tapped one in the details card, and sells new
// items: a draw paid with levels of the paying autobuyer, a draw paid with
// gems, the half price of the next draw with levels and a change of the
// paying autobuyer. Until items unlock, a cover says what unlocks them; the
// rows stand behind it.
//
// The cost texts are written when the panel is shown and after its own
// purchases; the buttons are wired only while it is shown and unlocked.
// The two draw buttons are never made non-interactable: the item service
// refuses a draw the player cannot pay for, and the panel stays as it was.

#include "engine/async/Task.h"
#include "engine/pool/Pool.h"
#include "game/base/UIList.h"
#include "game/helpers/Guid.h"

#include <unordered_set>

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class SelectedItemDetailsPrefab;

class ItemPanel : public UIList {
public:
    ItemPanel();

    engine::GameObject* blockingPanel = nullptr;
    engine::Label* blockingPanelText = nullptr;
    engine::PoolTemplate runTimeItemLineItemPrefab;
    engine::PoolTemplate passiveItemLineItemPrefab;
    engine::Button* buyItemWithAutobuyer = nullptr;
    engine::Label* autobuyerCost = nullptr;
    engine::Button* buyItemWithGem = nullptr;
    engine::Label* gemCost = nullptr;
    engine::Button* halfPriceButton = nullptr;
    engine::Label* halfPriceCost = nullptr;
    engine::Button* changeAutoButton = nullptr;
    engine::Label* changeAutoCost = nullptr;
    SelectedItemDetailsPrefab* selectedItemDetails = nullptr;

    // Items that already have a row (or need none).
    const std::unordered_set<Guid>& spawnedItems() const { return spawnedItems_; }

    void DrawList();
    void SetItemAutobuyerCost();
    void CheckCanBuyHalfPrice();
    void CheckCanBuyChangeAuto();
    void BuyNewItemWithAutobuyer();
    void BuyNewItemWithGem();
    void BuyHalfPrice();
    void BuyChangeAuto();
    // Hides the panel.
    void ClosePanel();

    // The panel in the main screen's panel area: the details card, the
    // purchase buttons and the scrolling list of rows, under the cover.
    static ItemPanel& Build(engine::GameObject& panelArea);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The refresh after a draw, once the item service has granted it. An
    // error in the draw ends it without a refresh.
    engine::Task<> AfterDraw(engine::Task<bool> draw, bool paidWithLevels);
    void WireButtons();

    std::unordered_set<Guid> spawnedItems_;
};

}  // namespace game
