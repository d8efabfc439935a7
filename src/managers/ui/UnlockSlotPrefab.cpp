/*
 * Sells one more equip slot through ManagerController, from a single button whose caption is the
 * price. ShowCost reads both the price and whether the button works, on enable and again after a
 * purchase; a click goes through Buy to BuyNewSlot.
 */
#include "managers/ui/UnlockSlotPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "managers/ManagerController.h"
#include "managers/ManagerTextController.h"
#include "screens/look/Look.h"

namespace game {

void UnlockSlotPrefab::OnEnable() {
    ShowCost();
    if (buyButton != nullptr) buyButton->onClick.Add(this, &UnlockSlotPrefab::Buy);
}

void UnlockSlotPrefab::OnDisable() {
    if (buyButton != nullptr) buyButton->onClick.Remove(this, &UnlockSlotPrefab::Buy);
    if (cost != nullptr) cost->SetText("");
}

void UnlockSlotPrefab::ShowCost() {
    ManagerController* controller = ManagerController::Instance();
    // All three must be present before the price or the limit is asked for. In the interactable
    // test below, live comes first so that a null controller is not dereferenced.
    const bool live = controller != nullptr && controller->managerCards && controller->managerBaseDataSO;
    if (cost != nullptr) cost->SetText(live ? ManagerTextController::GetCardSlotUnlockCost() : std::string());
    if (buyButton != nullptr) buyButton->SetInteractable(live && controller->CanBuyMoreEquipManagerSlots());
}

bool UnlockSlotPrefab::BuyNewSlot() {
    ManagerController* controller = ManagerController::Instance();
    if (controller == nullptr || !controller->managerCards || !controller->managerBaseDataSO) return false;
    // A refusal leaves the caption and the button as they are.
    const bool bought = controller->BuyNewManagerSlot();
    // The price shown must be the price of the next slot, not the one just paid.
    if (bought) ShowCost();
    return bought;
}

// parent must not be null, as it is dereferenced at once.
UnlockSlotPrefab& UnlockSlotPrefab::Build(engine::GameObject* parent) {
    engine::GameObject& root = look::Card("UnlockSlotPrefab", *parent, look::kInsetColor, {8, 8, 6, 8}, 4.0f);
    look::Size(root, 170.0f, -1.0f, 0.0f, -1.0f);
    look::Text(root, "Caption", "Equip slots", look::kSmallSize, engine::TextAnchor::MiddleCenter, look::kFaintText);
    engine::Button& buy = look::TextButton(root, "BuyButton", "", look::ButtonStyle::Primary, -1.0f, 56.0f,
                                           look::kSmallSize);
    auto& widget = root.AddComponent<UnlockSlotPrefab>();
    widget.buyButton = &buy;
    // The button's own caption serves as the price label; it is built empty and filled by
    // ShowCost.
    widget.cost = look::CaptionOf(buy);
    return widget;
}

const engine::PoolTemplate& UnlockSlotPrefab::Template() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("UnlockSlotPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            // Goes through Build, so pooled widgets and directly placed ones have the same
            // structure.
            return Build(parent).gameObject();
        });
    return tmpl;
}

}  // namespace game
