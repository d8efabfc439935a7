#pragma once

// The bottom of the chain: its levels add ticks every frame. It has no child,
// so its levels cost ticks and gears only.

#include "game/autobuyers/BaseAutoBuyerSO.h"

namespace game {

class TickGeneratingAutoBuyerSO : public BaseAutoBuyerSO {
public:
    TickGeneratingAutoBuyerSO() { autoBuyerType = game::AutoBuyerType::TickGenerating; }

    using BaseAutoBuyerSO::UpgradeAutoBuyer;

    // (generatedPerLevel x TickBonus + base-production enhancement) x power.
    BigDouble GetAmountPerLevel() const override;
    void RunGenerator(float deltaTime) override;
    // Adds the ticks while the run is open, even with no levels owned.
    void RunGeneratorItem(const BigDouble& itemEffect) override;
    bool UpgradeAutoBuyer(const BigDouble& howMany) override;
};

} // namespace game
