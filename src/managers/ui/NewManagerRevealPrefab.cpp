/*
 * Shows one new card with an offer to equip it at once. Open spawns the popup and calls Setup,
 * which fills the card and decides whether the button works; OnEnable decides separately whether
 * the button is visible. EquipNow ends in Close, which announces the closed window before it
 * despawns the popup. The tutorial check is shared by every reveal through one function-local
 * static.
 */
#include "managers/ui/NewManagerRevealPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/base/PoolExtensions.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "screens/look/Look.h"

#include <utility>

namespace game {

namespace {

// Created on first use, so a host may set the check even during static initialisation. It starts
// empty.
std::function<bool()>& TutorialCheck() {
    static std::function<bool()> check;
    return check;
}

}  // namespace

void NewManagerRevealPrefab::SetTutorialCheck(std::function<bool()> isTutorialRunning) {
    TutorialCheck() = std::move(isTutorialRunning);
}

// The first test matters: calling an empty std::function throws std::bad_function_call.
bool NewManagerRevealPrefab::IsTutorialRunning() { return TutorialCheck() && TutorialCheck()(); }

void NewManagerRevealPrefab::OnEnable() {
    UIPanel::OnEnable();
    // Asked once per enable, so a tutorial that starts or ends while the popup is open does not
    // change the button.
    if (equipNowButton != nullptr) equipNowButton->gameObject().SetActive(!IsTutorialRunning());
}

void NewManagerRevealPrefab::OnDisable() {
    UIPanel::OnDisable();
    if (equipNowButton != nullptr) equipNowButton->onClick.Remove(this, &NewManagerRevealPrefab::EquipNow);
    _manager.reset();
}

void NewManagerRevealPrefab::Setup(const ManagerPtr& manager) {
    _manager = manager;
    if (newManager != nullptr) newManager->SetupNoButton(manager);
    ManagerController* controller = ManagerController::Instance();
    const bool canEquip = controller != nullptr && controller->managerCards && controller->CanEquipManager();
    if (equipNowButton == nullptr) return;
    // Bound once, however often the popup is set up.
    equipNowButton->onClick.Remove(this, &NewManagerRevealPrefab::EquipNow);
    // When canEquip is false the button is left without this handler as well as not interactable,
    // so a click does not reach EquipNow.
    if (canEquip) equipNowButton->onClick.Add(this, &NewManagerRevealPrefab::EquipNow);
    equipNowButton->SetInteractable(canEquip);
}

void NewManagerRevealPrefab::EquipNow() {
    // Sent before Close, because OnDisable empties _manager.
    ManagerEvents::FireManagerSelected(_manager);
    Close();
}

void NewManagerRevealPrefab::Close() {
    ManagerEvents::FireManagerPurchaseWindowClosed();
    Despawn();
}

NewManagerRevealPrefab* NewManagerRevealPrefab::Open(const engine::PoolTemplate& tmpl, const ManagerPtr& manager) {
    engine::Transform* safeArea = PoolExtensions::PopupSafeArea();
    // Tested before spawning, so a failure leaves no popup without a card behind; callers must
    // expect nullptr.
    if (safeArea == nullptr) {
        engine::Log::Error("NewManagerRevealPrefab: no popup safe area to show the new manager in");
        return nullptr;
    }
    // Under the safe area directly: the safe-area spawn would hand back a
    // reveal already open, and the card it shows would be lost.
    auto& reveal = PoolExtensions::SpawnHere<NewManagerRevealPrefab>(tmpl ? tmpl : Template(), *safeArea);
    reveal.Setup(manager);
    return &reveal;
}

const engine::PoolTemplate& NewManagerRevealPrefab::Template() {
    using engine::GameObject;
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("NewManagerRevealPrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("NewManagerRevealPrefab", parent, "A new manager!", 340.0f);
            auto& reveal = popup.root->AddComponent<NewManagerRevealPrefab>();
            reveal.closeButton = popup.close;
            // The card in the middle, its glow around it.
            GameObject& stage = look::Row("Stage", *popup.body, 0.0f, {0, 0, 6, 6});
            look::Size(stage, -1.0f, ManagerCardPrefab::kHeight + 12.0f);
            look::Stretch(stage);
            // The card widget is a fixed child of the popup, so Setup refills it and does not
            // spawn one.
            reveal.newManager = &ManagerCardPrefab::Build(&stage);
            look::Stretch(stage);
            reveal.equipNowButton =
                &look::TextButton(*popup.body, "EquipNowButton", "Equip now", look::ButtonStyle::Primary);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
