/*
 * Runs two upgrade offers over one shared base that draws the labels, disables the button and
 * wires the click. Each derived offer supplies its own count, prices and purchase call, and
 * refreshes them from Update. The level line is handled apart from the rest: it is written by
 * Setup and after a successful purchase, not by the regular refresh. In both Setup methods the
 * autobuyer is stored first, since the later steps read it.
 */
#include "screens/autobuyers/UpgradeButtonPrefabs.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/text/GameTextController.h"
#include "screens/autobuyers/AutobuyerWidgets.h"

namespace game {

using numbers::BigDouble;

// ---------------------------------------------------------------------------
// Both offers

void UpgradeButtonPrefabBase::ShowOffer(const BigDouble& count, const BigDouble& levelCost, std::string_view levelPaid,
                                        const BigDouble& gearCost) {
    if (buyAmount != nullptr) buyAmount->SetText(GameTextController::GetPlusAmount(count));
    if (costOne != nullptr) autobuyers::ShowMinusAmount(*costOne, levelPaid, levelCost);
    if (costTwo != nullptr) autobuyers::ShowMinusAmount(*costTwo, GameTextController::GearsSymbol, gearCost);
    // With a count of 0 the button is disabled but the prices stay visible, so the player can see
    // what is still needed.
    if (buyButton != nullptr) buyButton->SetInteractable(count > BigDouble::dZero);
}

void UpgradeButtonPrefabBase::ShowNothing() {
    for (engine::Label* label : {upgradeName, buyAmount, costOne, costTwo}) {
        if (label != nullptr) TextExtensions::ClearText(*label);
    }
    if (buyButton != nullptr) ButtonExtensions::SetDisabled(*buyButton);
}

// Clears before it sets, so binding a second autobuyer leaves one handler and not two. The handler
// calls the virtual BuyAmount, which is how the shared wiring reaches the power or the multi
// purchase.
void UpgradeButtonPrefabBase::Rewire() {
    if (buyButton == nullptr) return;
    ButtonExtensions::ClearClick(*buyButton);
    if (baseAutoBuyerSO != nullptr) ButtonExtensions::SetClick(*buyButton, [this] { BuyAmount(); });
}

// Defined in this source file because only the two Build methods below use it. T must derive from
// the base, whose fields are filled here. The column is requested with a name line and two price
// lines, so costs[2] is null and is not read.
template <class T>
T& UpgradeButtonPrefabBase::BuildOffer(engine::GameObject& parent, const char* name) {
    const autobuyers::OfferParts parts = autobuyers::OfferColumn(parent, name, true, 2);
    auto& offer = parts.root->AddComponent<T>();
    offer.buyButton = parts.button;
    offer.upgradeName = parts.name;
    offer.buyAmount = parts.amount;
    offer.costOne = parts.costs[0];
    offer.costTwo = parts.costs[1];
    offer.ShowNothing();
    return offer;
}

// ---------------------------------------------------------------------------
// Power

void PowerUpgradeButtonPrefab::Setup(BaseAutoBuyerSO* autoBuyer) {
    // The autobuyer is read again on each refresh, so it has to outlive the binding or be replaced
    // by another Setup call.
    baseAutoBuyerSO = autoBuyer;
    UpdateButton();
    Rewire();
    // ShowOffer leaves the name label alone, so the level line is written here. With nullptr this
    // call returns early and the line stays blank from ShowNothing.
    UpdatePowerLevel();
}

void PowerUpgradeButtonPrefab::UpdateButton() {
    if (baseAutoBuyerSO == nullptr) {
        ShowNothing();
        return;
    }
    BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    // Comes before the count and the two prices are read, and is repeated on each refresh. Keep it
    // ahead of those reads.
    autoBuyer.RunPowerCosts();
    ShowOffer(autoBuyer.HowManyPowerUpgradeCanBuy(), autoBuyer.PowerLevelCost(), autoBuyer.autoName,
              autoBuyer.PowerGearCost());
}

void PowerUpgradeButtonPrefab::UpdatePowerLevel() {
    if (baseAutoBuyerSO == nullptr || upgradeName == nullptr) return;
    upgradeName->SetText(GameTextController::GetPowerLevel(baseAutoBuyerSO->PowerLevel()));
}

void PowerUpgradeButtonPrefab::BuyAmount() {
    // The level line is rewritten only when the upgrade reports success. Count and prices need no
    // call here, because the next Update redraws them.
    if (baseAutoBuyerSO != nullptr && baseAutoBuyerSO->UpgradePower()) UpdatePowerLevel();
}

void PowerUpgradeButtonPrefab::Update() { UpdateButton(); }

PowerUpgradeButtonPrefab& PowerUpgradeButtonPrefab::Build(engine::GameObject& parent) {
    return BuildOffer<PowerUpgradeButtonPrefab>(parent, "PowerUpgradeButtonPrefab");
}

// ---------------------------------------------------------------------------
// Multi

void MultiUpgradeButtonPrefab::Setup(BaseAutoBuyerSO* autoBuyer) {
    baseAutoBuyerSO = autoBuyer;
    // The multi price is paid in the parent's levels, so without a parent there is nothing to
    // offer and the whole column is switched off. Update does not run on an inactive object, so
    // only another Setup brings it back.
    if (autoBuyer == nullptr || autoBuyer->parent == nullptr) {
        ShowNothing();
        gameObject().SetActive(false);
        return;
    }
    // Undoes the hiding done for an earlier autobuyer that had no parent.
    gameObject().SetActive(true);
    UpdateButton();
    Rewire();
    UpdateMultiLevel();
    // Makes the next frame with a positive delta refresh at once, whatever remained of the
    // countdown from the last binding.
    updateCooldownTimeLeft = 0.0f;
}

void MultiUpgradeButtonPrefab::UpdateButton() {
    // Repeats Setup's test because this method is public and reads parent->autoName below, which
    // needs a parent.
    if (baseAutoBuyerSO == nullptr || baseAutoBuyerSO->parent == nullptr) {
        ShowNothing();
        return;
    }
    BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    autoBuyer.RunMultiCosts();
    ShowOffer(autoBuyer.HowManyMultiUpgradeCanBuy(), autoBuyer.MultiLevelCost(), autoBuyer.parent->autoName,
              autoBuyer.MultiGearCost());
}

void MultiUpgradeButtonPrefab::UpdateMultiLevel() {
    if (baseAutoBuyerSO == nullptr || upgradeName == nullptr) return;
    upgradeName->SetText(GameTextController::GetMultiLevel(baseAutoBuyerSO->MultiLevel()));
}

void MultiUpgradeButtonPrefab::BuyAmount() {
    // A success updates the level line immediately, while count and prices follow at the next
    // countdown, up to 0.2 s later at the default setting.
    if (baseAutoBuyerSO != nullptr && baseAutoBuyerSO->UpgradeMulti()) UpdateMultiLevel();
}

void MultiUpgradeButtonPrefab::Update() {
    if (autobuyers::CountDown(updateCooldownTimeLeft, updateCooldown)) UpdateButton();
}

MultiUpgradeButtonPrefab& MultiUpgradeButtonPrefab::Build(engine::GameObject& parent) {
    return BuildOffer<MultiUpgradeButtonPrefab>(parent, "MultiUpgradeButtonPrefab");
}

}  // namespace game
