#pragma once

// NewManagerRevealPrefab: shows a card just bought or merged, with its
// rarity glow, and an equip-now button that is live only while a slot is
// free. While a tutorial runs the button is hidden: whether one runs comes
// from the check the host sets (none set: no tutorial in progress).
//
// Every reveal is a popup of its own, so two cards revealed at once are both
// seen; closing one announces ManagerPurchaseWindowClosed.

#include "engine/pool/Pool.h"
#include "game/base/UIPanel.h"
#include "managers/ManagerModel.h"

#include <functional>

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ManagerCardPrefab;

class NewManagerRevealPrefab : public UIPanel<NewManagerRevealPrefab> {
public:
    ManagerCardPrefab* newManager = nullptr;
    engine::Button* equipNowButton = nullptr;
    ManagerPtr _manager;

    void Setup(const ManagerPtr& manager);
    void EquipNow();
    void Close() override;

    // Whether a tutorial is in progress; the host connects its tutorial here.
    static void SetTutorialCheck(std::function<bool()> isTutorialRunning);
    static bool IsTutorialRunning();

    static const engine::PoolTemplate& Template();
    // Spawns template (the default one when empty) under the popup safe
    // area as a popup of its own and sets it up; nullptr, logged, when there
    // is no popup area.
    static NewManagerRevealPrefab* Open(const engine::PoolTemplate& tmpl, const ManagerPtr& manager);

    static void ResetForTests() { SetTutorialCheck(nullptr); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
