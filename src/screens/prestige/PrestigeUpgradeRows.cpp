/*
 * Turns each prestige upgrade into a card with an effect text and a button that carries the price.
 * The base class does the work through virtual methods, which each final class forwards to the
 * object it is bound to. A row is spawned unbound, and Setup must follow: it stores the object,
 * then fills the text and the button state. While the row is enabled, UpdateShards refreshes the
 * button, and a tap runs Click, BuyUpgrade and Buy in turn. The autobuyer row also listens for
 * bought levels, even while hidden, since that is what makes it appear.
 */
#include "screens/prestige/PrestigeUpgradeRows.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/events/EventsController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/prestige/PrestigeGearUpgradeSO.h"
#include "game/text/PrestigeTextController.h"
#include "screens/look/Look.h"

#include <stdexcept>
#include <string>

namespace game {

using numbers::BigDouble;

// ---------------------------------------------------------------------------
// The shared behaviour

void PrestigeUpgradeRow::SetupText() {
    // EffectText and Price dereference the bound object, so an unbound row must stop here.
    if (!IsBound()) return;
    if (upgradeEffect != nullptr) upgradeEffect->SetText(EffectText());
    if (upgradeCost != nullptr) upgradeCost->SetText(PrestigeTextController::GetPrestigeCost(Price()));
}

void PrestigeUpgradeRow::UpdateCanBuy() {
    // OnEnable calls this whether or not Setup has run, so an unbound row has to pass through
    // quietly.
    if (!IsBound() || buyButton == nullptr) return;
    buyButton->SetInteractable(CanBuy());
}

bool PrestigeUpgradeRow::BuyUpgrade() {
    // The result of Buy decides, not the button's state: on false there is no sound and the text
    // stays as it was.
    if (!IsBound() || !Buy()) return false;
    // Shards raise no event the game's sounds listen to: the chime is ours.
    GameSounds::Play(SoundEffect::Purchase);
    // A purchase changes both the effect and the next price. The button's state is left to
    // UpdateShards.
    SetupText();
    return true;
}

void PrestigeUpgradeRow::OnEnable() {
    shardsSubscription_ = PrestigeEventController::UpdateShards.Add(this, &PrestigeUpgradeRow::UpdateCanBuy);
    if (buyButton != nullptr) buyButton->onClick.Add(this, &PrestigeUpgradeRow::Click);
    // Shards may have changed while the row was hidden.
    UpdateCanBuy();
}

// Removes only what OnEnable added. The autobuyer row's level subscription is kept, because a
// hidden row still has to hear of a bought level.
void PrestigeUpgradeRow::OnDisable() {
    PrestigeEventController::UpdateShards.Remove(shardsSubscription_);
    shardsSubscription_ = {};
    if (buyButton != nullptr) ButtonExtensions::ClearClick(*buyButton);
}

// The definition can stay in this source file because the classes that instantiate it are here
// too. The builder captures name as a bare pointer and uses it at each spawn, so the characters
// have to outlive the template; the string literals passed below do.
template <class T>
engine::PoolTemplate PrestigeUpgradeRow::MakeTemplate(const char* name) {
    return engine::PoolTemplate::Make(name, [name](engine::GameObject* parent) -> engine::GameObject& {
        // A row is a card of a list: it has no sensible place of its own.
        if (parent == nullptr) throw std::logic_error(std::string(name) + " is spawned only under a list");
        engine::GameObject& card = look::Card(name, *parent);
        engine::GameObject& line = look::Row("Line", card);
        T& row = card.AddComponent<T>();
        row.upgradeEffect = &look::Value(line, "UpgradeEffect", "", look::kBodySize);
        row.buyButton = &look::TextButton(line, "BuyButton", "", look::ButtonStyle::Primary, 150.0f,
                                          look::kSmallButtonHeight);
        row.upgradeCost = look::CaptionOf(*row.buyButton);
        return card;
    });
}

// ---------------------------------------------------------------------------
// Gear production

void PrestigeGearUpgradePrefab::Setup(PrestigeGearUpgradeSO& upgrade) {
    // Bound first: SetupText and UpdateCanBuy return at once while IsBound is false.
    prestigeGearUpgrade = &upgrade;
    SetupText();
    UpdateCanBuy();
}

std::string PrestigeGearUpgradePrefab::EffectText() const {
    return PrestigeTextController::GetGearPower(prestigeGearUpgrade->PrestigeGearEffect(),
                                                prestigeGearUpgrade->PrestigeGearEffectNextLevel());
}
BigDouble PrestigeGearUpgradePrefab::Price() const { return prestigeGearUpgrade->PrestigeGearCost(); }
bool PrestigeGearUpgradePrefab::CanBuy() const { return prestigeGearUpgrade->CanUpgradePrestigeGear(); }
bool PrestigeGearUpgradePrefab::Buy() { return prestigeGearUpgrade->UpgradePrestigeGear(); }

const engine::PoolTemplate& PrestigeGearUpgradePrefab::DefaultTemplate() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and each call gives the same object.
    static const engine::PoolTemplate tmpl = MakeTemplate<PrestigeGearUpgradePrefab>("PrestigeGearUpgradePrefab");
    return tmpl;
}

// ---------------------------------------------------------------------------
// Gear-upgrade prices

void PrestigeGearCostUpgradePrefab::Setup(PrestigeGearCostUpgradeSO& upgrade) {
    prestigeGearCostUpgradeSO = &upgrade;
    SetupText();
    UpdateCanBuy();
}

std::string PrestigeGearCostUpgradePrefab::EffectText() const {
    return PrestigeTextController::GetGearCost(prestigeGearCostUpgradeSO->PrestigeGearUpgradeCostEffect(),
                                               prestigeGearCostUpgradeSO->PrestigeGearUpgradeCostEffectNextLevel());
}
BigDouble PrestigeGearCostUpgradePrefab::Price() const {
    return prestigeGearCostUpgradeSO->PrestigeGearUpgradeCostCost();
}
bool PrestigeGearCostUpgradePrefab::CanBuy() const {
    return prestigeGearCostUpgradeSO->CanUpgradePrestigeGearUpgradeCost();
}
bool PrestigeGearCostUpgradePrefab::Buy() { return prestigeGearCostUpgradeSO->UpgradePrestigeGearUpgradeCost(); }

const engine::PoolTemplate& PrestigeGearCostUpgradePrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        MakeTemplate<PrestigeGearCostUpgradePrefab>("PrestigeGearCostUpgradePrefab");
    return tmpl;
}

// ---------------------------------------------------------------------------
// One autobuyer's prestige power

void PrestigeAutoBuyerUpgradePrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    baseAutoBuyerSO = &autoBuyer;
    // Setup can also rebind a row that did not pass through OnDespawn, so the old latch is dropped
    // here too.
    isUnlocked = false;
    SetupText();
    UpdateCanBuy();
    // Until the row is destroyed or goes back to the pool, hidden or not.
    EventsController::AutobuyerLevelBought.Remove(levelsSubscription_);
    // The old subscription is removed first, so calling Setup twice still leaves one listener.
    levelsSubscription_ =
        EventsController::AutobuyerLevelBought.Add(this, &PrestigeAutoBuyerUpgradePrefab::CheckUnlocked);
    // The event reports only later purchases, so the present state has to be checked once by hand;
    // this also hides a row whose autobuyer is not available yet.
    CheckUnlocked();
}

void PrestigeAutoBuyerUpgradePrefab::CheckUnlocked() {
    if (!IsBound()) return;
    // Once isUnlocked is set the other two tests are skipped. If Unlocked gives true on one event
    // and both tests would give false on the next, the row still ends in SetActive(true).
    if (isUnlocked || baseAutoBuyerSO->Unlocked() || baseAutoBuyerSO->PrestigeUnlocked()) {
        isUnlocked = true;
        UpdateCanBuy();
        gameObject().SetActive(true);
    } else {
        gameObject().SetActive(false);
    }
}

// Back in the pool, shown or hidden: a level bought later must not show it.
void PrestigeAutoBuyerUpgradePrefab::OnDespawn() {
    EventsController::AutobuyerLevelBought.Remove(levelsSubscription_);
    levelsSubscription_ = {};
    // With the pointer gone IsBound is false, which makes SetupText, UpdateCanBuy, BuyUpgrade and
    // CheckUnlocked do nothing until the next Setup.
    baseAutoBuyerSO = nullptr;
    isUnlocked = false;
}

std::string PrestigeAutoBuyerUpgradePrefab::EffectText() const {
    return PrestigeTextController::GetPrestigePowerAndCost(baseAutoBuyerSO->AutoName(),
                                                           baseAutoBuyerSO->PrestigePowerEffect(),
                                                           baseAutoBuyerSO->PrestigeEffectNextLevel());
}
BigDouble PrestigeAutoBuyerUpgradePrefab::Price() const { return baseAutoBuyerSO->PrestigeCost(); }
bool PrestigeAutoBuyerUpgradePrefab::CanBuy() const { return baseAutoBuyerSO->CanUpgradePrestige(); }
bool PrestigeAutoBuyerUpgradePrefab::Buy() { return baseAutoBuyerSO->UpgradePrestige(); }

const engine::PoolTemplate& PrestigeAutoBuyerUpgradePrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        MakeTemplate<PrestigeAutoBuyerUpgradePrefab>("PrestigeAutoBuyerUpgradePrefab");
    return tmpl;
}

}  // namespace game
