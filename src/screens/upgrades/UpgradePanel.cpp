/*
 * Sells enhancement orbs and gems in an exchange, and lists the autobuyers whose automation can be
 * picked. Build lays out the widgets with empty texts; OnEnable writes the texts and sets the
 * clicks, and OnDisable clears both. Start fills the list from the controller's registry and then
 * fires the first pick, which the details card and the list lines hear through the event, not
 * through a call from here. Both offers buy through Exchange, which needs a save record and
 * redraws the prices of the offer just bought.
 */
#include "screens/upgrades/UpgradePanel.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/events/EventsController.h"
#include "game/exchange/ExchangeController.h"
#include "game/save/SaveGameController.h"
#include "game/text/GameTextController.h"
#include "screens/look/Look.h"
#include "screens/upgrades/AutoUpgradeSelectorLineItemPrefab.h"
#include "screens/upgrades/AutomateSelectedDetailsPrefab.h"

#include <initializer_list>

namespace game {

namespace {

using Text = GameTextController;

// Lets the price functions run with labels that were not set; a null label is skipped.
void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------------------
// The exchange

void UpgradePanel::SetupEnhancementOrbText() {
    // The prices follow the exchanges made, which live in the save record.
    if (!SaveGameController::HasSaveFile()) return;
    // Without a save record the function has returned by now, and the offer's labels keep what
    // they had, which is blank after Build or OnDisable.
    SetText(enhancementPrestigeItemCost,
            Text::GetNumberCost(Text::PrestigeItemSymbol, ExchangeController::EnhancementOrbPrestigeItemCost()));
    SetText(enhancementTimeCost, Text::GetNumberCost(Text::TimeSymbol, ExchangeController::EnhancementOrbTimeCost()));
    SetText(enhancementBuyButtonGained,
            Text::GetPlusAmountDescrip(Text::EnhancementOrbsSymbol, ExchangeController::enhancementOrbsGained));
}

void UpgradePanel::SetupGemText() {
    if (!SaveGameController::HasSaveFile()) return;
    SetText(gemEnhancementCost,
            Text::GetNumberCost(Text::EnhancementOrbsSymbol, ExchangeController::GemEnhancmentOrbCost()));
    SetText(gemGearCost, Text::GetNumberCost(Text::GearsSymbol, ExchangeController::GemGearCost()));
    SetText(gemTimeCost, Text::GetNumberCost(Text::TimeSymbol, ExchangeController::GemTimecost()));
    // The gems gained are turned into a BigDouble here, whereas the orbs gained are passed as they
    // are.
    SetText(gemBuyButtonGained,
            Text::GetPlusAmountDescrip(Text::GemsSymbol, numbers::BigDouble(ExchangeController::gemsGained)));
}

// Neither exchange raises an event the game's sounds listen to, and their
// buttons stay pressable whatever the player holds: the player hears
// whether the press bought anything.
void UpgradePanel::Exchange(bool (*buy)(), void (UpgradePanel::*showPrices)()) {
    // The order matters: without a save record buy is not called at all. A missing record and a
    // refused purchase end the same way, with the refusal sound and the prices unchanged.
    if (!SaveGameController::HasSaveFile() || !buy()) {
        GameSounds::Play(SoundEffect::Refusal);
        return;
    }
    (this->*showPrices)();
    GameSounds::Play(SoundEffect::Purchase);
}

// The purchase is paired with the function that redraws its own price lines. Keep the two matched,
// or the offer just bought goes on showing its old price.
void UpgradePanel::BuyEnhancementOrb() {
    Exchange(&ExchangeController::BuyEnhancementOrb, &UpgradePanel::SetupEnhancementOrbText);
}

void UpgradePanel::BuyGem() { Exchange(&ExchangeController::BuyGems, &UpgradePanel::SetupGemText); }

// ---------------------------------------------------------------------------
// Lifecycle

void UpgradePanel::Start() {
    // The lines are spawned before the first pick is fired at the end, so that those enabled by
    // then can mark themselves picked or free.
    AutoBuyerController* controller = AutoBuyerController::Instance();
    // If the controller, the area or the template is missing, no lines are made, but the pick is
    // still fired and the details still get an answer.
    if (controller != nullptr && autoSpawnArea != nullptr && autoUpgradeSelectorLineItemPrefab) {
        const auto spawn = [&](BaseAutoBuyerSO& autoBuyer) {
            // Setup follows the spawn at once: it binds the line and hides it if its autobuyer is
            // locked. Locked autobuyers therefore have a line too, waiting to be shown.
            PoolExtensions::SpawnHere<AutoUpgradeSelectorLineItemPrefab>(autoUpgradeSelectorLineItemPrefab,
                                                                         *autoSpawnArea)
                .Setup(autoBuyer);
        };
        // The registry holds the tick-generating autobuyers first, then the
        // ones that make autobuyers, each in its list's order.
        for (const auto& entry : controller->CombinedAutoBuyers()) {
            // The registry may hold null entries; they get no line.
            if (entry.second != nullptr) spawn(*entry.second);
        }
    }
    // Not saved: every scene starts with the first autobuyer picked. Without
    // one the details show their empty state.
    EventsController::FireAutoUpgradeSelectorLineItemClicked(controller != nullptr ? controller->GetOne() : nullptr);
}

// Texts and clicks are set on every showing because OnDisable clears them. This also picks up
// prices that changed while the panel was hidden.
void UpgradePanel::OnEnable() {
    SetText(exchangeExplain, Text::exchangeExplain);
    if (enhancementBuyButton != nullptr) ButtonExtensions::SetClick(*enhancementBuyButton, [this] { BuyEnhancementOrb(); });
    if (gemBuyButton != nullptr) ButtonExtensions::SetClick(*gemBuyButton, [this] { BuyGem(); });
    SetupEnhancementOrbText();
    SetupGemText();
}

void UpgradePanel::OnDisable() {
    if (enhancementBuyButton != nullptr) ButtonExtensions::ClearClick(*enhancementBuyButton);
    if (gemBuyButton != nullptr) ButtonExtensions::ClearClick(*gemBuyButton);
    // These are the labels OnEnable fills, directly or through the two price functions. A label
    // added there belongs in this list too, or it keeps its text while the panel is hidden.
    for (engine::Label* label : {exchangeExplain, enhancementPrestigeItemCost, enhancementTimeCost,
                                 enhancementBuyButtonGained, gemEnhancementCost, gemGearCost, gemTimeCost,
                                 gemBuyButtonGained}) {
        if (label != nullptr) TextExtensions::ClearText(*label);
    }
}

// ---------------------------------------------------------------------------
// Look

namespace {

// One offer of the exchange: its price lines over its buy button. The row
// gives both offers its height, and the buttons stand at the foot, level.
engine::GameObject& Offer(engine::GameObject& parent, const char* name) {
    engine::GameObject& offer = look::Column(name, parent, 4.0f, {}, false);
    look::Size(offer, 0.0f, -1.0f, 1.0f, -1.0f);
    return offer;
}

// Made without text; the price functions write it once the panel is enabled.
engine::Label& PriceLine(engine::GameObject& offer, const char* name) {
    return look::Value(offer, name, "", look::kSmallSize);
}

// Call this after the offer's price lines, since the stretch takes up the room between them and
// the button. The orb offer has two lines and the gem offer three, so the stretch in the orb offer
// also fills the missing third line and the two buttons stay level.
engine::Button& OfferButton(engine::GameObject& offer, const char* name) {
    look::Stretch(offer);
    return look::TextButton(offer, name, "", look::ButtonStyle::Primary, -1.0f, look::kSmallButtonHeight);
}

}  // namespace

UpgradePanel& UpgradePanel::Build(engine::GameObject& panelArea) {
    engine::GameObject& root = look::PanelRoot("UpgradePanel", panelArea);
    auto& panel = root.AddComponent<UpgradePanel>();

    engine::GameObject& exchange = look::Card("Exchange", root);
    panel.exchangeExplain = &look::Text(exchange, "ExchangeExplain", "", look::kBodySize,
                                        engine::TextAnchor::MiddleCenter, look::kAccent);
    panel.exchangeExplain->SetBold(true);
    engine::GameObject& offers = look::Row("Offers", exchange, 12.0f);
    engine::GameObject& orbOffer = Offer(offers, "EnhancementOrbOffer");
    panel.enhancementPrestigeItemCost = &PriceLine(orbOffer, "EnhancementPrestigeItemCost");
    panel.enhancementTimeCost = &PriceLine(orbOffer, "EnhancementTimeCost");
    panel.enhancementBuyButton = &OfferButton(orbOffer, "EnhancementBuyButton");
    // The button's caption doubles as the label for the amount gained, so the price functions
    // write what a press brings onto the button itself.
    panel.enhancementBuyButtonGained = look::CaptionOf(*panel.enhancementBuyButton);
    engine::GameObject& gemOffer = Offer(offers, "GemOffer");
    panel.gemEnhancementCost = &PriceLine(gemOffer, "GemEnhancementCost");
    panel.gemGearCost = &PriceLine(gemOffer, "GemGearCost");
    panel.gemTimeCost = &PriceLine(gemOffer, "GemTimeCost");
    panel.gemBuyButton = &OfferButton(gemOffer, "GemBuyButton");
    panel.gemBuyButtonGained = look::CaptionOf(*panel.gemBuyButton);

    // Built here, ahead of Start, so that the details card exists when the first pick is fired.
    panel.automateSelectedDetails = &AutomateSelectedDetailsPrefab::Build(root);

    look::ScrollList list = look::ScrollColumn("AutoSpawnArea", root);
    // Start spawns the lines under the scroll list's content, not under the list itself. The
    // template refuses to make a line without a parent.
    panel.autoSpawnArea = &list.content->transform();
    panel.autoUpgradeSelectorLineItemPrefab = AutoUpgradeSelectorLineItemPrefab::DefaultTemplate();
    return panel;
}

}  // namespace game
