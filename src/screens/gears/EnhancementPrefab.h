#pragma once

// EnhancementPrefab: the popup of one autobuyer's enhancements, bought with
// enhancement orbs. The details view's enhance button spawns it under the
// popup area and binds it to the selected autobuyer with Setup.

#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "game/base/UIPanel.h"
#include "screens/gears/EnhancementButtonPrefab.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

class EnhancementPrefab : public UIPanel<EnhancementPrefab> {
public:
    engine::Label* title = nullptr;
    engine::Label* orbsOwned = nullptr;
    BaseRateButtonPrefab* baseRateButtonPrefab = nullptr;
    GearUpgradeButtonPrefab* gearUpgradeButtonPrefab = nullptr;
    PowerCostButtonPrefab* powerCostButtonPrefab = nullptr;
    CostCostButtonPrefab* costCostButtonPrefab = nullptr;

    // Shows the enhancements of `autoBuyer`: its name as the title, then the
    // four buttons bound to it.
    void Setup(BaseAutoBuyerSO& autoBuyer);

    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateOrbs();
    engine::Subscription orbsSubscription_;
};

}  // namespace game
