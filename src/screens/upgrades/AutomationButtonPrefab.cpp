/*
 * Runs one automation of the picked autobuyer: its rate, its price, its switch and the progress of
 * its timer. The three button classes share this code and differ in the AutomationMember they pass
 * to the base, whose member pointers are called on the bound autobuyer. Setup binds and ShowEmpty
 * unbinds; the texts are rewritten on binding, on enabling and after a purchase, while a change in
 * orbs rechecks the maximum and whether the price can be met. The fill is read anew every frame.
 * Most methods do nothing while no autobuyer is bound.
 */
#include "screens/upgrades/AutomationButtonPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/text/GameTextController.h"
#include "screens/look/Look.h"
#include "screens/upgrades/UpgradeWidgets.h"

namespace game {

using numbers::BigDouble;

// Filled by position, so the order must match the struct's fields. Level, effect, next effect,
// price and time to buy one have the same pointer type: swapping two of them still compiles and
// shows the wrong number.
const AutomationMember AutobuyLevelButtonPrefab::kMember{
    "AutobuyLevelButton",
    GameTextController::autobuyTitle,
    GameTextController::autobuyDescription,
    &BaseAutoBuyerSO::AutomateAutobuyLevel,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_Effect,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_NextLevelEffect,
    &BaseAutoBuyerSO::AutomateAutobuyLevelCost,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_IsMaxLevel,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_BuyUpgrade,
    &BaseAutoBuyerSO::Toggle_AutomateAutobuyLevel,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_IsEnabled,
    &BaseAutoBuyerSO::AutomateAutobuyLevel_TimeToBuyOne,
    &BaseAutoBuyerSO::AutomateAutobuyLevelTimeLeftPercent,
};

const AutomationMember AutobuyPowerLevelButtonPrefab::kMember{
    "AutobuyPowerLevelButton",
    GameTextController::autobuyPowerTitle,
    GameTextController::autobuyPowerDescription,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_Effect,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_NextLevelEffect,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevelCost,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsMaxLevel,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_BuyUpgrade,
    &BaseAutoBuyerSO::Toggle_AutomateAutobuyPower,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_IsEnabled,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevel_TimeToBuyOne,
    &BaseAutoBuyerSO::AutomateAutobuyPowerLevelTimeLeftPercent,
};

const AutomationMember AutobuyGearLevelButtonPrefab::kMember{
    "AutobuyGearLevelButton",
    GameTextController::autobuyGearTitle,
    GameTextController::autobuyGearDescription,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_Effect,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_NextLevelEffect,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevelCost,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsMaxLevel,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_BuyUpgrade,
    &BaseAutoBuyerSO::Toggle_AutomateAutobuyGear,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_IsEnabled,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevel_TimeToBuyOne,
    &BaseAutoBuyerSO::AutomateAutobuyGearLevelTimeLeftPercent,
};

// ---------------------------------------------------------------------------
// Binding

void AutomationButtonPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    // Bound before UpdateText, which returns at once while this is null.
    baseAutoBuyerSO = &autoBuyer;
    UpdateText();
    if (isEnabled != nullptr) {
        // ShowEmpty may have locked the switch, so each binding opens it again.
        isEnabled->SetInteractable(true);
        isEnabled->SetIsOnWithoutNotify((autoBuyer.*member_.isEnabled)());
    }
}

void AutomationButtonPrefab::ShowEmpty() {
    // Cleared first of all: from here on Progress answers 0, so the next frame's Update keeps the
    // fill empty instead of drawing the old timer.
    baseAutoBuyerSO = nullptr;
    if (rateIncrease != nullptr) TextExtensions::ClearText(*rateIncrease);
    if (buyPrice != nullptr) TextExtensions::ClearText(*buyPrice);
    if (buyButton != nullptr) ButtonExtensions::SetDisabled(*buyButton);
    if (isEnabled != nullptr) {
        // Set without notifying, so emptying the details does not switch off the automation of an
        // autobuyer.
        isEnabled->SetIsOnWithoutNotify(false);
        isEnabled->SetInteractable(false);
    }
    if (amountDone != nullptr) amountDone->SetFillAmount(0.0f);
}

// ---------------------------------------------------------------------------
// Texts and state

bool AutomationButtonPrefab::CheckIsMax() {
    // Nothing bound answers false, the same as the maximum. Callers go on only after true, and so
    // may use the pointer without a test of their own.
    if (baseAutoBuyerSO == nullptr) return false;
    BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    if (!(autoBuyer.*member_.isMaxLevel)()) return true;
    if (buyPrice != nullptr) buyPrice->SetText(GameTextController::MaxText);
    // At the maximum there is no next level to compare with, so the plain effect replaces the
    // increase text.
    if (rateIncrease != nullptr) rateIncrease->SetText(GameTextController::GetNumber((autoBuyer.*member_.effect)()));
    if (buyButton != nullptr) ButtonExtensions::SetDisabled(*buyButton);
    return false;
}

// The maximum is handled wholly by CheckIsMax; what follows is for a level that can still be
// bought, where the next effect and the price are needed.
void AutomationButtonPrefab::UpdateText() {
    if (!CheckIsMax()) return;
    BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    if (rateIncrease != nullptr) {
        rateIncrease->SetText(GameTextController::GetIncreaseAmountPerMinute((autoBuyer.*member_.effect)(),
                                                                             (autoBuyer.*member_.nextEffect)()));
    }
    if (buyPrice != nullptr) {
        buyPrice->SetText(
            GameTextController::GetNumberCost(GameTextController::EnhancementOrbsSymbol, (autoBuyer.*member_.price)()));
    }
    CheckCanAfford();
}

// Looks at the price alone and not at the maximum. Ask CheckIsMax first, as both callers here do,
// or a button disabled at the maximum could become pressable again.
void AutomationButtonPrefab::CheckCanAfford() {
    if (baseAutoBuyerSO == nullptr || buyButton == nullptr) return;
    buyButton->SetInteractable(EnhancementOrbsController::CanAfford((baseAutoBuyerSO->*member_.price)()));
}

// A change in orbs alters neither the rate nor the price, so below the maximum only the button's
// state is set.
void AutomationButtonPrefab::UpdateOrbs() {
    if (CheckIsMax()) CheckCanAfford();
}

float AutomationButtonPrefab::Progress() const {
    if (baseAutoBuyerSO == nullptr) return 0.0f;
    const BaseAutoBuyerSO& autoBuyer = *baseAutoBuyerSO;
    // The level is tested before the time, so an automation not yet bought shows an empty fill
    // however short its time would be.
    if (!((autoBuyer.*member_.level)() > BigDouble::dZero)) return 0.0f;
    // With the limit at 0.2, a time of 0.15 seconds gives a steady 1, while exactly 0.2 is not
    // below it and still follows the timer.
    if ((autoBuyer.*member_.timeToBuyOne)() < BigDouble(kSteadyFillBelowSeconds)) return 1.0f;
    return (autoBuyer.*member_.timeLeftPercent)();
}

// ---------------------------------------------------------------------------
// The player's actions

void AutomationButtonPrefab::BuyUpgrade() {
    if (baseAutoBuyerSO == nullptr) return;
    // A purchase that fails leaves the texts as they are and plays nothing. One that succeeds may
    // have reached the maximum, which UpdateText then shows.
    if (!(baseAutoBuyerSO->*member_.buy)()) return;
    UpdateText();
    // Orbs raise no event the game's sounds listen to.
    GameSounds::Play(SoundEffect::Purchase);
}

// Setup and ShowEmpty move the switch without notifying, so they do not come through here and
// write nothing to the autobuyer.
void AutomationButtonPrefab::ToggleEnabled(bool state) {
    if (baseAutoBuyerSO != nullptr) (baseAutoBuyerSO->*member_.toggle)(state);
}

// ---------------------------------------------------------------------------
// Lifecycle

void AutomationButtonPrefab::Start() {
    if (title != nullptr) title->SetText(member_.title);
    if (description != nullptr) description->SetText(member_.description);
    // The toggle and click handlers are not removed in OnDisable, unlike the orb subscription, so
    // they must not be added again on each enable.
    if (isEnabled != nullptr) isEnabled->onValueChanged.Add(this, &AutomationButtonPrefab::ToggleEnabled);
    if (buyButton != nullptr) ButtonExtensions::SetClick(*buyButton, [this] { BuyUpgrade(); });
}

void AutomationButtonPrefab::OnEnable() {
    orbsSubscription_ =
        EnhancementOrbEventController::UpdateOrbs.Add(this, &AutomationButtonPrefab::UpdateOrbs);
    // Orbs may have come or gone while the panel was hidden.
    if (baseAutoBuyerSO != nullptr) UpdateText();
}

void AutomationButtonPrefab::OnDisable() { EnhancementOrbEventController::UpdateOrbs.Remove(orbsSubscription_); }

void AutomationButtonPrefab::OnDestroy() { baseAutoBuyerSO = nullptr; }

// Polled every frame, so neither Setup nor a purchase has to set the fill.
void AutomationButtonPrefab::Update() {
    if (amountDone != nullptr) amountDone->SetFillAmount(Progress());
}

// ---------------------------------------------------------------------------
// Look

void AutomationButtonPrefab::BuildInto(engine::GameObject& card, AutomationButtonPrefab& button) {
    // Two rows: what it is, its rate and its switch; what it does and its
    // price. The fill runs along the foot.
    engine::GameObject& top = look::Row("Top", card);
    // The height comes from the body text size, and the switch in this row is given 4 less than
    // that, so both follow a change of the text size.
    look::Size(top, -1.0f, look::LineHeight(look::kBodySize));
    button.title = &look::Text(top, "Title", "", look::kBodySize, engine::TextAnchor::MiddleLeft, look::kAccent);
    button.title->SetBold(true);
    button.rateIncrease = &look::Value(top, "RateIncrease", "", look::kBodySize, engine::TextAnchor::MiddleRight);
    button.isEnabled = &OnOffToggle(top, "IsEnabled", look::LineHeight(look::kBodySize) - 4.0f);

    engine::GameObject& buy = look::Row("Buy", card);
    look::Size(buy, -1.0f, look::kSmallButtonHeight);
    button.description = &look::Paragraph(buy, "Description", "", look::kSmallSize, engine::TextAnchor::MiddleLeft,
                                          look::kFaintText);
    button.buyButton = &look::TextButton(buy, "BuyButton", "", look::ButtonStyle::Primary, 140.0f,
                                         look::kSmallButtonHeight);
    // The price is the buy button's own caption, which is why the button is made with an empty
    // text. At the maximum the same caption carries the maximum text.
    button.buyPrice = look::CaptionOf(*button.buyButton);

    button.amountDone = &look::ProgressBar(card, "AmountDone", 6.0f);
}

namespace {

// T has to be one of the button classes: it needs a static kMember for the card's name, a default
// constructor for AddComponent, and the shared base that BuildInto fills. The reference returned
// is to the component on the new card.
template <class T>
T& BuildButton(engine::GameObject& parent) {
    engine::GameObject& card = look::Card(T::kMember.objectName, parent, look::kInsetColor, {10, 10, 8, 8}, 4.0f);
    T& button = card.AddComponent<T>();
    T::BuildInto(card, button);
    return button;
}

}  // namespace

// The three Build functions differ only in the type they pass, which picks the kMember and so the
// autobuyer operations the button uses.
AutobuyLevelButtonPrefab& AutobuyLevelButtonPrefab::Build(engine::GameObject& parent) {
    return BuildButton<AutobuyLevelButtonPrefab>(parent);
}
AutobuyPowerLevelButtonPrefab& AutobuyPowerLevelButtonPrefab::Build(engine::GameObject& parent) {
    return BuildButton<AutobuyPowerLevelButtonPrefab>(parent);
}
AutobuyGearLevelButtonPrefab& AutobuyGearLevelButtonPrefab::Build(engine::GameObject& parent) {
    return BuildButton<AutobuyGearLevelButtonPrefab>(parent);
}

}  // namespace game
