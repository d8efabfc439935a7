/*
 * Keeps an offer of autobuyer levels in step with what the player can buy now. Setup stores the
 * autobuyer, draws the offer once and wires the click; after that Update redraws it whenever the
 * countdown runs out. A click only asks the autobuyer to upgrade itself, and the new count and
 * prices appear at the next redraw.
 */
#include "screens/autobuyers/BuyAutobuyerButtonPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/text/GameTextController.h"
#include "screens/autobuyers/AutobuyerWidgets.h"

namespace game {

using numbers::BigDouble;

void BuyAutobuyerButtonPrefab::Setup(BaseAutoBuyerSO* autoBuyer) {
    baseAutoBuyerSO = autoBuyer;
    UpdateButton();
    if (buyButton == nullptr) return;
    // The old click is removed even when nullptr is given, so an unbound offer keeps no handler.
    // Rebinding likewise replaces the handler instead of adding to it.
    ButtonExtensions::ClearClick(*buyButton);
    if (autoBuyer != nullptr) ButtonExtensions::SetClick(*buyButton, [this] { BuyAmount(); });
}

void BuyAutobuyerButtonPrefab::UpdateButton() {
    if (baseAutoBuyerSO == nullptr) {
        ShowNothing();
        return;
    }
    const BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    BigDouble n = autoBuyer.HowManyCanBuyMethod();
    // Out of reach: the price of one level is shown.
    if (n == BigDouble::dZero) n = BigDouble::dOne;
    // The multi adjustment applies to the amount shown, while the prices below are multiplied by
    // the plain n. The number on the button can therefore differ from the count that is paid for.
    if (buyAmount != nullptr) buyAmount->SetText(GameTextController::GetPlusAmount(autoBuyer.GetMultiAdjusted(n)));
    if (costOne != nullptr)
        autobuyers::ShowMinusAmount(*costOne, GameTextController::TimeSymbol, autoBuyer.CalculateTickCost() * n);
    if (costTwo != nullptr)
        autobuyers::ShowMinusAmount(*costTwo, GameTextController::GearsSymbol, autoBuyer.CalculateGearCost() * n);
    if (costThree != nullptr) {
        // An autobuyer without a child has no third price, so its line is emptied to remove text
        // left by an earlier binding.
        if (autoBuyer.child != nullptr)
            autobuyers::ShowMinusAmount(*costThree, autoBuyer.child->autoName, autoBuyer.CalculateChildCost() * n);
        else
            TextExtensions::ClearText(*costThree);
    }
    if (buyButton != nullptr) buyButton->SetInteractable(autoBuyer.CanAffordUpgrade());
}

void BuyAutobuyerButtonPrefab::ShowNothing() {
    for (engine::Label* label : {buyAmount, costOne, costTwo, costThree}) {
        if (label != nullptr) TextExtensions::ClearText(*label);
    }
    if (buyButton != nullptr) ButtonExtensions::SetDisabled(*buyButton);
}

// The chime comes with the level purchase itself (AutobuyerLevelBought).
void BuyAutobuyerButtonPrefab::BuyAmount() {
    // No count is passed along, so the label's number is not an input to the purchase.
    if (baseAutoBuyerSO != nullptr) baseAutoBuyerSO->UpgradeAutoBuyer();
}

void BuyAutobuyerButtonPrefab::Update() {
    if (autobuyers::CountDown(updateCooldownTimeLeft, updateCooldown)) UpdateButton();
}

BuyAutobuyerButtonPrefab& BuyAutobuyerButtonPrefab::Build(engine::GameObject& parent) {
    const autobuyers::OfferParts parts = autobuyers::OfferColumn(parent, "BuyAutobuyerButtonPrefab", false, 3);
    auto& offer = parts.root->AddComponent<BuyAutobuyerButtonPrefab>();
    offer.buyButton = parts.button;
    offer.buyAmount = parts.amount;
    offer.costOne = parts.costs[0];
    offer.costTwo = parts.costs[1];
    offer.costThree = parts.costs[2];
    // Starts blank with the button disabled until Setup binds an autobuyer.
    offer.ShowNothing();
    return offer;
}

}  // namespace game
