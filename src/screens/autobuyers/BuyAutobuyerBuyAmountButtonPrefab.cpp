/*
 * Lets the player step through the purchase shares and shows the current one. The share is not
 * kept here: both the label and the click read it from the save record, so they cannot drift
 * apart. Without a save file neither does anything.
 */
#include "screens/autobuyers/BuyAutobuyerBuyAmountButtonPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/BuyAmountPercentExtensions.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/save/SaveGameController.h"
#include "game/text/GameTextController.h"
#include "screens/look/Look.h"

namespace game {

namespace {

// Turns the stored share into the number for the label only, so TwentyFive becomes 25.0 and is
// shown as a percentage. A new share needs a case here, or its label reads 0.
double ShownPercent(BuyAmountPercent share) {
    switch (share) {
        case BuyAmountPercent::One: return 1.0;
        case BuyAmountPercent::TwentyFive: return 25.0;
        case BuyAmountPercent::Fifty: return 50.0;
        case BuyAmountPercent::Hundred: return 100.0;
    }
    // A value outside the cycle buys nothing; say so rather than guess.
    return 0.0;
}

}  // namespace

void BuyAutobuyerBuyAmountButtonPrefab::SetText() {
    // With no save file the label keeps its present text, which is blank after OnDisable.
    if (amount == nullptr || !SaveGameController::HasSaveFile()) return;
    amount->SetText(
        GameTextController::GetPlusPercentAmount(numbers::BigDouble(ShownPercent(SaveGameController::PercentBuying()))));
}

void BuyAutobuyerBuyAmountButtonPrefab::ChangeAmount() {
    if (!SaveGameController::HasSaveFile()) return;
    // Saved before SetText, which reads the share back from the record. A click at One stores
    // TwentyFive and then shows 25; in the other order the label would lag one step behind.
    SaveGameController::SetPercentBuying(BuyAmountPercentExtensions::GetNext(SaveGameController::PercentBuying()));
    SetText();
}

// The text is written again on each enable because OnDisable clears it, and the share may have
// changed in between.
void BuyAutobuyerBuyAmountButtonPrefab::OnEnable() {
    if (changeButton != nullptr) ButtonExtensions::SetClick(*changeButton, [this] { ChangeAmount(); });
    SetText();
}

void BuyAutobuyerBuyAmountButtonPrefab::OnDisable() {
    if (changeButton != nullptr) ButtonExtensions::ClearClick(*changeButton);
    if (amount != nullptr) TextExtensions::ClearText(*amount);
}

BuyAutobuyerBuyAmountButtonPrefab& BuyAutobuyerBuyAmountButtonPrefab::Build(engine::GameObject& parent, float width) {
    engine::Button& button = look::TextButton(parent, "BuyAutobuyerBuyAmountButtonPrefab", "",
                                              look::ButtonStyle::Secondary, width, look::kSmallButtonHeight);
    auto& share = button.gameObject().AddComponent<BuyAutobuyerBuyAmountButtonPrefab>();
    share.changeButton = &button;
    share.amount = look::CaptionOf(button);
    return share;
}

}  // namespace game
