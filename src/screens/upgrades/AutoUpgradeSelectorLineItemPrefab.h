#pragma once

// AutoUpgradeSelectorLineItemPrefab: one autobuyer's line in the upgrade
// panel's list. Pressing it picks that autobuyer for the automation details;
// the picked line cannot be pressed again. A line stays hidden until its
// autobuyer is unlocked, and from then on is shown for the rest of the scene.
// Unlike the main panel's line it shows no level.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

class AutoUpgradeSelectorLineItemPrefab : public engine::Component {
public:
    engine::Label* autoName = nullptr;
    engine::Button* button = nullptr;
    BaseAutoBuyerSO* baseAutoBuyer = nullptr;
    // Once unlocked, never hidden again.
    bool isUnlocked = false;

    // Binds the line and keeps its unlock state up to date from now on.
    void Setup(BaseAutoBuyerSO& autoBuyer);
    void CheckUnlocked();
    void SelectThis();
    void Selected();
    void Unselected();

    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDespawn() override;

private:
    void AutoUpgradeSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer);
    // The line forgets its autobuyer, so a later spawn starts afresh and
    // nothing reaches a line no one shows.
    void Unbind();

    engine::Subscription levelBought_;
    engine::Subscription clicked_;
};

}  // namespace game
