/*
 * Runs the sale of managers in two steps: a popup where cards are tapped into a selection, then a
 * confirmation that hands the selection to ManagerController. A tap arrives as
 * ManagerSelectedToSell, changes the selection and refreshes the value label. The Sell button
 * passes the gem value and the shared list to the confirmation, whose ConfirmSell makes the sale.
 * UpdateManagerShown then makes the sell popup respawn its cards and close. Both popups connect
 * their handlers in OnEnable and disconnect the same ones in OnDisable, so a reused instance does
 * not react twice.
 */
#include "managers/ui/ManagerSellPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "game/text/TextController.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/ManagerTextController.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "managers/ui/ManagerScreenParts.h"
#include "screens/look/Look.h"

#include <algorithm>
#include <string>

namespace game {

using engine::GameObject;

namespace {

// Gives 0 when there is no controller, which UpdateSellValue shows as an empty label.
int ValueOf(const std::vector<ManagerPtr>& cards) {
    ManagerController* controller = ManagerController::Instance();
    return controller != nullptr ? controller->GetValueOfManagersToSell(cards) : 0;
}

}  // namespace

// -- Sell popup --------------------------------------------------------------------

void ManagerSellPrefab::OnEnable() {
    managerCards = ControllerCards("ManagerSellPrefab");
    ManagerEvents::ManagerSelectedToSell.Add(this, &ManagerSellPrefab::ManagerSelected);
    // Respawn first, then close: the order they were subscribed in.
    ManagerEvents::UpdateManagerShown.Add(this, &ManagerSellPrefab::SpawnAllCards);
    ManagerEvents::UpdateManagerShown.Add(this, &ManagerSellPrefab::Close);
    // Emptied before SpawnAllCards, which ends in UpdateSellValue: the label would otherwise show
    // the value of an earlier selection.
    selectedManagers->clear();
    SpawnAllCards();
    UIPanel::OnEnable();
    if (sellButton != nullptr) sellButton->onClick.Add(this, &ManagerSellPrefab::SellSelectedManagers);
}

void ManagerSellPrefab::OnDisable() {
    ManagerEvents::ManagerSelectedToSell.Remove(this, &ManagerSellPrefab::ManagerSelected);
    ManagerEvents::UpdateManagerShown.Remove(this, &ManagerSellPrefab::SpawnAllCards);
    ManagerEvents::UpdateManagerShown.Remove(this, &ManagerSellPrefab::Close);
    UIPanel::OnDisable();
    if (sellButton != nullptr) sellButton->onClick.Remove(this, &ManagerSellPrefab::SellSelectedManagers);
    managerCards.reset();
    if (sellValue != nullptr) sellValue->SetText("");
}

// Rebuilds the whole list: the old widgets are despawned first, so a second call does not show a
// card twice. The selection is left as it is, and a missing model or spawn area gives an empty
// list with the label still refreshed.
void ManagerSellPrefab::SpawnAllCards() {
    PoolExtensions::DespawnList(spawnedManagerCards);
    if (managerCards && managerSpawnArea != nullptr) {
        const engine::PoolTemplate& tmpl =
            managerCardPrefab != nullptr ? *managerCardPrefab : ManagerCardPrefab::Template();
        for (const ManagerPtr& card : managerCards->UnassignedCards) {
            ManagerCardPrefab& widget = PoolExtensions::SpawnHere<ManagerCardPrefab>(tmpl, managerSpawnArea->transform());
            widget.SetupSell(card);
            spawnedManagerCards.push_back(&widget);
        }
    }
    UpdateSellValue();
}

// Toggles by pointer, so two cards with equal stars and rarity stay separate picks. Tapping A, B
// and A again gives [A], [A, B] and then [B]; a null card changes nothing.
void ManagerSellPrefab::ManagerSelected(const ManagerPtr& manager) {
    if (!manager) return;
    std::vector<ManagerPtr>& selected = *selectedManagers;
    const auto found = std::find(selected.begin(), selected.end(), manager);
    if (found != selected.end()) {
        selected.erase(found);
    } else {
        selected.push_back(manager);
    }
    UpdateSellValue();
}

void ManagerSellPrefab::UpdateSellValue() {
    if (sellValue == nullptr) return;
    const int value = ValueOf(*selectedManagers);
    sellValue->SetText(value == 0 ? std::string() : "You'll get " + TextController::GetGemCost(value));
}

void ManagerSellPrefab::SellSelectedManagers() {
    if (selectedManagers->empty()) return;
    const engine::PoolTemplate& tmpl =
        managerSellConfirmPrefab != nullptr ? *managerSellConfirmPrefab : ManagerSellConfirmPrefab::Template();
    // The amount is a number worked out now, while the list is the same vector this popup goes on
    // using: when Close clears it, the confirmation's list is empty too.
    PoolExtensions::SpawnHere<ManagerSellConfirmPrefab>(tmpl, true).Setup(ValueOf(*selectedManagers), selectedManagers);
}

void ManagerSellPrefab::Close() {
    // Cleared in place, not reset, because the methods dereference selectedManagers without a null
    // test and need it to point to a vector.
    selectedManagers->clear();
    PoolExtensions::DespawnList(spawnedManagerCards);
    Despawn();
}

const engine::PoolTemplate& ManagerSellPrefab::Template() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("ManagerSellPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("ManagerSellPrefab", parent, "Sell managers", 530.0f);
            // The component exists before its widget pointers are filled in below, a stretch in
            // which they are null; the methods above test those they use.
            auto& sell = popup.root->AddComponent<ManagerSellPrefab>();
            sell.closeButton = popup.close;
            look::Paragraph(*popup.body, "Explain", "Pick the managers to sell. Each star brings 8 gems.",
                            look::kSmallSize, engine::TextAnchor::UpperLeft, look::kFaintText);
            sell.managerSpawnArea = &ScrollingCardGrid("Managers", *popup.body, 480.0f);
            sell.managerCardPrefab = &ManagerCardPrefab::Template();
            sell.managerSellConfirmPrefab = &ManagerSellConfirmPrefab::Template();
            GameObject& row = look::Row("SellRow", *popup.body, 10.0f);
            look::Size(row, -1.0f, look::kButtonHeight);
            sell.sellValue = &look::Value(row, "SellValue", "", look::kBodySize);
            sell.sellButton = &look::TextButton(row, "SellButton", "Sell", look::ButtonStyle::Danger, 150.0f);
            return *popup.root;
        });
    return tmpl;
}

// -- Confirmation ------------------------------------------------------------------

void ManagerSellConfirmPrefab::OnEnable() {
    UIPanel::OnEnable();
    if (sell != nullptr) sell->onClick.Add(this, &ManagerSellConfirmPrefab::ConfirmSell);
    if (cancel != nullptr) cancel->onClick.Add(this, &ManagerSellConfirmPrefab::Close);
}

void ManagerSellConfirmPrefab::OnDisable() {
    if (confirmText != nullptr) confirmText->SetText("");
    UIPanel::OnDisable();
    if (sell != nullptr) sell->onClick.Remove(this, &ManagerSellConfirmPrefab::ConfirmSell);
    if (cancel != nullptr) cancel->onClick.Remove(this, &ManagerSellConfirmPrefab::Close);
    // Drops this popup's share of the selection, so ConfirmSell does nothing until Setup brings a
    // new one.
    managerModels.reset();
}

// gemAmount goes into the text only; ConfirmSell passes the cards alone to the controller.
void ManagerSellConfirmPrefab::Setup(int gemAmount, ManagerSelection managers) {
    if (confirmText != nullptr) confirmText->SetText(ManagerTextController::GetSellManagersConfirmText(gemAmount));
    managerModels = std::move(managers);
}

void ManagerSellConfirmPrefab::ConfirmSell() {
    ManagerController* controller = ManagerController::Instance();
    // Each of these cases leaves the confirmation open, since Close comes after the sale. An
    // emptied list counts too: the sell popup may have closed and cleared the shared vector in the
    // meantime.
    if (!managerModels || managerModels->empty() || controller == nullptr || !controller->managerCards) return;
    // Held: the sale's event closes the sell popup, which empties the list.
    const ManagerSelection cards = managerModels;
    controller->SellManager(*cards);
    Close();
}

const engine::PoolTemplate& ManagerSellConfirmPrefab::Template() {
    // Built on the first call and kept for the rest of the run, so pointers to it, like
    // managerSellConfirmPrefab, stay valid.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("ManagerSellConfirmPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("ManagerSellConfirmPrefab", parent, "Sell managers?");
            auto& confirm = popup.root->AddComponent<ManagerSellConfirmPrefab>();
            confirm.closeButton = popup.close;
            confirm.confirmText = &look::Paragraph(*popup.body, "ConfirmText", "", look::kBodySize);
            GameObject& row = look::Row("Buttons", *popup.body, 10.0f);
            look::Size(row, -1.0f, look::kButtonHeight);
            confirm.sell = &look::TextButton(row, "Sell", "Sell", look::ButtonStyle::Danger);
            confirm.cancel = &look::TextButton(row, "Cancel", "Cancel", look::ButtonStyle::Secondary);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
