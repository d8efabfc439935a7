/*
 * One line of the upgrade panel's autobuyer list, spawned from a pool and bound to its autobuyer
 * by Setup. Two subscriptions drive it: level purchases, held from Setup until Unbind, decide
 * whether the line is shown, and picks, held only while the line is enabled, decide whether its
 * button can be pressed. A press fires the pick event with the bound autobuyer, and the line
 * hearing it compares autobuyers to mark itself picked or free. Unbind returns the line to its
 * unbound state on despawn and on destruction.
 */
#include "screens/upgrades/AutoUpgradeSelectorLineItemPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/events/EventsController.h"
#include "screens/look/Look.h"

#include <stdexcept>

namespace game {

void AutoUpgradeSelectorLineItemPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    // Dropping the old subscription first keeps a line that is set up twice from being called
    // twice for one purchase.
    EventsController::AutobuyerLevelBought.Remove(levelBought_);
    baseAutoBuyer = &autoBuyer;
    if (autoName != nullptr) autoName->SetText(autoBuyer.autoName);
    // Kept while hidden too: a purchase elsewhere may unlock the line.
    levelBought_ = EventsController::AutobuyerLevelBought.Add(this, &AutoUpgradeSelectorLineItemPrefab::CheckUnlocked);
    CheckUnlocked();
}

void AutoUpgradeSelectorLineItemPrefab::CheckUnlocked() {
    if (baseAutoBuyer == nullptr) return;
    // The flag is asked as well as the autobuyer, so a line once shown stays shown even if
    // Unlocked() later answers false.
    if (!baseAutoBuyer->Unlocked() && !isUnlocked) {
        gameObject().SetActive(false);
        return;
    }
    isUnlocked = true;
    gameObject().SetActive(true);
}

void AutoUpgradeSelectorLineItemPrefab::SelectThis() {
    if (baseAutoBuyer == nullptr) return;
    EventsController::FireAutoUpgradeSelectorLineItemClicked(baseAutoBuyer);
    // The press disables the button directly as well, so it does not depend on the event coming
    // back to this line.
    if (button != nullptr) ButtonExtensions::SetDisabled(*button);
}

void AutoUpgradeSelectorLineItemPrefab::Selected() {
    if (button != nullptr) ButtonExtensions::SetDisabled(*button);
}

void AutoUpgradeSelectorLineItemPrefab::Unselected() {
    if (button != nullptr) ButtonExtensions::SetEnabled(*button);
}

void AutoUpgradeSelectorLineItemPrefab::AutoUpgradeSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer) {
    if (baseAutoBuyer != nullptr && baseAutoBuyer->Equals(autoBuyer))
        Selected();
    else
        Unselected();
}

void AutoUpgradeSelectorLineItemPrefab::OnEnable() {
    // A hidden line is disabled and hears no picks; its purchase subscription stays, or nothing
    // could show it again.
    clicked_ = EventsController::AutoUpgradeSelectorLineItemClicked.Add(
        this, &AutoUpgradeSelectorLineItemPrefab::AutoUpgradeSelectorLineItemClicked);
    if (button != nullptr) ButtonExtensions::SetClick(*button, [this] { SelectThis(); });
}

void AutoUpgradeSelectorLineItemPrefab::OnDisable() {
    EventsController::AutoUpgradeSelectorLineItemClicked.Remove(clicked_);
    if (button != nullptr) ButtonExtensions::ClearClick(*button);
}

void AutoUpgradeSelectorLineItemPrefab::OnDestroy() { Unbind(); }

// Back in the pool, shown or hidden: a later purchase must not show it.
void AutoUpgradeSelectorLineItemPrefab::OnDespawn() { Unbind(); }

void AutoUpgradeSelectorLineItemPrefab::Unbind() {
    EventsController::AutobuyerLevelBought.Remove(levelBought_);
    levelBought_ = {};
    baseAutoBuyer = nullptr;
    // A reused line that kept this flag would show its next autobuyer even while that one is still
    // locked.
    isUnlocked = false;
    if (autoName != nullptr) autoName->SetText({});
}

namespace {

// Low lines, so that a few show under the automation details.
constexpr float kLineHeight = 40.0f;

}  // namespace

const engine::PoolTemplate& AutoUpgradeSelectorLineItemPrefab::DefaultTemplate() {
    // Built on the first call and shared by later ones; the lambda runs when a line object has to
    // be made.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "AutoUpgradeSelectorLineItemPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            // Lines live in their list; there is no line without one.
            if (parent == nullptr) throw std::logic_error("an automation line is spawned under its list");
            engine::GameObject& object = look::Row("AutoUpgradeSelectorLineItemPrefab", *parent);
            look::Size(object, -1.0f, kLineHeight);
            auto& line = object.AddComponent<AutoUpgradeSelectorLineItemPrefab>();
            line.button = &look::TextButton(object, "Button", "", look::ButtonStyle::Secondary, -1.0f,
                                            kLineHeight, look::kBodySize);
            look::DrawPickedWhenDisabled(*line.button);
            line.autoName = look::CaptionOf(*line.button);
            return object;
        });
    return tmpl;
}

}  // namespace game
