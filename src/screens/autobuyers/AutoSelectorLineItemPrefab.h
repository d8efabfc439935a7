#pragma once

// AutoSelectorLineItemPrefab: one line of the main time panel's list of
// autobuyers, with the autobuyer's name and level. Clicking it selects the
// autobuyer for the details card and remembers it in the save record. A
// line stays hidden until its autobuyer is unlocked, and once shown it stays
// shown for the rest of the scene.
//
//   auto& line = PoolExtensions::SpawnHere<AutoSelectorLineItemPrefab>(
//       AutoSelectorLineItemPrefab::DefaultTemplate(), list.content->transform());
//   line.Setup(autobuyer);

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

class AutoSelectorLineItemPrefab : public engine::Component {
public:
    engine::Label* autoName = nullptr;
    engine::Label* qty = nullptr;
    engine::Button* button = nullptr;
    // Shown while this line's autobuyer is the selected one.
    engine::GameObject* selectedMarker = nullptr;
    BaseAutoBuyerSO* baseAutoBuyer = nullptr;
    // Once the line was shown it stays shown.
    bool isUnlocked = false;

    // Binds the line to `autoBuyer`; the main time panel calls it once per
    // spawned line.
    void Setup(BaseAutoBuyerSO& autoBuyer);
    // Hidden while the autobuyer is locked and the line was never shown.
    void CheckUnlocked();
    void UpdateQty();
    // The line's click: selects its autobuyer everywhere and saves the choice.
    void SelectThis();
    void Selected() { ShowSelected(true); }
    void Unselected() { ShowSelected(false); }

    // A compact button line for a scroll column.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDespawn() override;
    void Update() override;

private:
    void OnAutoSelectorLineItemClicked(BaseAutoBuyerSO* selected);
    void ShowSelected(bool selected);
    void StopWatchingUnlock();
    void ForgetBinding();

    engine::Subscription clickedSubscription_;
    engine::Subscription unlockSubscription_;
};

}  // namespace game
