#include "screens/gears/EnhancementPrefab.h"

#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/text/EnhancementTextController.h"
#include "screens/look/Look.h"

namespace game {

void EnhancementPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    if (title != nullptr) title->SetText(autoBuyer.autoName);
}

void EnhancementPrefab::UpdateOrbs() {
    if (orbsOwned != nullptr) orbsOwned->SetText(EnhancementTextController::GetPrestigeOrbs());
}

void EnhancementPrefab::OnEnable() {
    UIPanel::OnEnable();
    UpdateOrbs();
    orbsSubscription_ = EnhancementOrbEventController::UpdateOrbs.Add(this, &EnhancementPrefab::UpdateOrbs);
}

void EnhancementPrefab::OnDisable() {
    EnhancementOrbEventController::UpdateOrbs.Remove(orbsSubscription_);
    if (title != nullptr) title->SetText({});
    if (orbsOwned != nullptr) orbsOwned->SetText({});
    UIPanel::OnDisable();
}

const engine::PoolTemplate& EnhancementPrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("EnhancementPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            look::PopupParts popup = look::Popup("EnhancementPrefab", parent, "");
            auto& prefab = popup.root->AddComponent<EnhancementPrefab>();
            prefab.title = popup.title;
            prefab.closeButton = popup.close;
            prefab.orbsOwned = &look::Text(*popup.body, "OrbsOwned", "", look::kBodySize);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
