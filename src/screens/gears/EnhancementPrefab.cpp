/*
 * Presents one autobuyer's enhancements as a pooled popup. The template builds the widgets and
 * four cards, OnEnable starts following the orb count, and Setup then supplies the autobuyer. The
 * popup handles the title and the orb total; the cards do their own drawing and buying.
 */
#include "screens/gears/EnhancementPrefab.h"

#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/text/EnhancementTextController.h"
#include "screens/gears/EnhancementButtonPrefab.h"
#include "screens/look/Look.h"

namespace game {

// May be called again while the popup is open: the title is overwritten, and each button drops its
// earlier binding before taking the new one.
void EnhancementPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    if (title != nullptr) title->SetText(autoBuyer.autoName);
    for (EnhancementButtonPrefab* button : std::initializer_list<EnhancementButtonPrefab*>{
             baseRateButtonPrefab, gearUpgradeButtonPrefab, powerCostButtonPrefab, costCostButtonPrefab}) {
        if (button != nullptr) button->Setup(autoBuyer);
    }
}

void EnhancementPrefab::UpdateOrbs() {
    if (orbsOwned != nullptr) orbsOwned->SetText(EnhancementTextController::GetPrestigeOrbs());
}

void EnhancementPrefab::OnEnable() {
    // Drawn once by hand, because the subscription reports later changes and the count may have
    // moved while the popup was closed.
    UpdateOrbs();
    orbsSubscription_ = EnhancementOrbEventController::UpdateOrbs.Add(this, &EnhancementPrefab::UpdateOrbs);
    UIPanel::OnEnable();
}

void EnhancementPrefab::OnDisable() {
    // Blanks the labels so that a reused popup does not show the previous autobuyer's name before
    // Setup runs.
    if (title != nullptr) title->SetText({});
    if (orbsOwned != nullptr) orbsOwned->SetText({});
    EnhancementOrbEventController::UpdateOrbs.Remove(orbsSubscription_);
    orbsSubscription_ = {};
    UIPanel::OnDisable();
}

const engine::PoolTemplate& EnhancementPrefab::DefaultTemplate() {
    // Created on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("EnhancementPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            using namespace look;
            PopupParts popup = Popup("EnhancementPrefab", parent, "");
            auto& prefab = popup.root->AddComponent<EnhancementPrefab>();
            prefab.title = popup.title;
            prefab.closeButton = popup.close;
            prefab.orbsOwned = &Value(*popup.body, "OrbsOwned", "", kBodySize, engine::TextAnchor::MiddleCenter);
            engine::GameObject& body = *popup.body;
            using Button = EnhancementButtonPrefab;
            // The type argument selects the enhancement row, and the cards are created under the
            // popup's body in this order.
            prefab.baseRateButtonPrefab = &Button::Make<BaseRateButtonPrefab>(body, "BaseRateButtonPrefab");
            prefab.gearUpgradeButtonPrefab = &Button::Make<GearUpgradeButtonPrefab>(body, "GearUpgradeButtonPrefab");
            prefab.powerCostButtonPrefab = &Button::Make<PowerCostButtonPrefab>(body, "PowerCostButtonPrefab");
            prefab.costCostButtonPrefab = &Button::Make<CostCostButtonPrefab>(body, "CostCostButtonPrefab");
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
