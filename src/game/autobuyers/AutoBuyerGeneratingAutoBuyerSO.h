#pragma once

// An autobuyer above the bottom of the chain: its levels add (fractional)
// levels to its child every frame, and its own levels also cost child levels.

#include "game/autobuyers/BaseAutoBuyerSO.h"

namespace game {

class AutoBuyerGeneratingAutoBuyerSO : public BaseAutoBuyerSO {
public:
    AutoBuyerGeneratingAutoBuyerSO() { autoBuyerType = game::AutoBuyerType::AutoBuyerGenerating; }

    // Only with levels owned and while the run is open.
    void RunGenerator(float deltaTime) override;
    void RunGeneratorItem(const BigDouble& itemEffect) override;
    // The child must give at least the price of one level.
    bool CanAffordUpgrade() const override;
    // Also limited by the child's levels.
    BigDouble HowManyCanBuyMethod() const override;
};

} // namespace game
