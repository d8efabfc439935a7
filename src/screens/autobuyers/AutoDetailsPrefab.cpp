/*
 * Fills and refreshes a card of labels and buttons for one selected autobuyer. A selector click or
 * the first start goes through OnAutoSelectorLineItemClicked, which stores the selection, writes
 * the texts and wires the buttons. After that, Update recomputes the production and cost lines on
 * a countdown, while the multi and power lines change only on a new selection or an upgrade event.
 * Every refresh reads the stored baseAutoBuyer, and a null one makes it do nothing. Build creates
 * the widgets and hands their pointers to the component.
 */
#include "screens/autobuyers/AutoDetailsPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/events/EventsController.h"
#include "game/gears/GearsController.h"
#include "game/text/GameTextController.h"
#include "game/ticks/TicksController.h"
#include "screens/autobuyers/AutobuyerWidgets.h"
#include "screens/autobuyers/BuyAutobuyerBuyAmountButtonPrefab.h"
#include "screens/autobuyers/BuyAutobuyerButtonPrefab.h"
#include "screens/autobuyers/UpgradeButtonPrefabs.h"
#include "screens/gears/EnhancementPrefab.h"
#include "screens/look/Look.h"

namespace game {

using numbers::BigDouble;
using Text = GameTextController;

namespace {

// Like Show, accepts a null label, so a card with only some of its labels set still works.
void Clear(engine::Label* label) {
    if (label != nullptr) TextExtensions::ClearText(*label);
}

void Show(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// ---------------------------------------------------------------------------
// Selection

void AutoDetailsPrefab::OnAutoSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer) {
    // Stored first, because the update methods called below read this member and not the
    // parameter.
    baseAutoBuyer = autoBuyer;
    if (autoBuyer == nullptr) {
        ShowNothing();
        return;
    }
    Show(autoName, autoBuyer->autoName);
    // What it produces is known before the production lines are written, so
    // they never name the previous autobuyer's product.
    produces = std::string(autoBuyer->GetProduces());
    UpdateTriggeredText();
    SetupButtons(autoBuyer);
    Show(autobuyerUpgradeCostTitle, Text::GetAutobuyerUpgradeCostDescription(autoBuyer->autoName));
    // The next frame refreshes again.
    refreshTimeLeft = 0.0f;
    UpdateMultiEffect();
    UpdatePowerEffect();
}

// Nothing to show (no autobuyer at all): every line empty, nothing to press.
void AutoDetailsPrefab::ShowNothing() {
    // With the selection null, later refreshes and upgrade events return early and the emptied
    // lines stay empty.
    baseAutoBuyer = nullptr;
    produces.clear();
    // buyPerSecond has to be in this list: UpdateTriggeredText writes it, but ClearRefreshedLines
    // does not cover it.
    for (engine::Label* label : {autoName, buyPerSecond, mutliFormula, powerFormula, autobuyerUpgradeCostTitle})
        Clear(label);
    ClearRefreshedLines();
    SetupButtons(nullptr);
}

// The three offers, and the enhance button re-wired; with no autobuyer
// there is nothing to press.
void AutoDetailsPrefab::SetupButtons(BaseAutoBuyerSO* autoBuyer) {
    if (buyAutobuyerButtonPrefab != nullptr) buyAutobuyerButtonPrefab->Setup(autoBuyer);
    if (powerUpgradeButtonPrefab != nullptr) powerUpgradeButtonPrefab->Setup(autoBuyer);
    if (productionUpgradeButtonPrefab != nullptr) productionUpgradeButtonPrefab->Setup(autoBuyer);
    if (enhanceButton == nullptr) return;
    // Cleared in both cases, since without an autobuyer no new handler is set and the old one
    // would remain.
    ButtonExtensions::ClearClick(*enhanceButton);
    enhanceButton->SetInteractable(autoBuyer != nullptr);
    // The handler captures the card and not the autobuyer, so a press opens the popup of whatever
    // is selected at that moment.
    if (autoBuyer != nullptr) ButtonExtensions::SetClick(*enhanceButton, [this] { OpenEnhancements(); });
}

// Blanks the texts only; the numbers of the last refresh stay in their fields. The next
// UpdateTriggeredText with a selection fills the lines again.
void AutoDetailsPrefab::ClearRefreshedLines() {
    for (engine::Label* label : {parentProduction, singleProduction, totalProduction, autobuyerUpgradeCostOne,
                                 autobuyerUpgradeCostTwo, autobuyerUpgradeCostThree})
        Clear(label);
}

// ---------------------------------------------------------------------------
// Refresh

void AutoDetailsPrefab::UpdateTriggeredText() {
    // Update calls this on an empty card too, so a missing selection is a normal case here.
    if (baseAutoBuyer == nullptr) return;
    const BaseAutoBuyerSO& a = *baseAutoBuyer;
    // This count scales the costs shown below: with a count of 5 and a tick cost of 10, the line
    // shows what GetPercentOfAmount makes of 50.
    howManyCanBuy = a.HowManyCanBuyMethod();
    amountPerLevel = a.GetAmountPerLevel();
    tickCost = a.CalculateTickCost();
    gearCost = a.CalculateGearCost();

    Show(singleProduction, Text::GetSingleProduction(produces, amountPerLevel));
    Show(totalProduction, Text::GetTotalProduction(produces, a.GetIncreaseAmount(amountPerLevel)));
    Show(autobuyerUpgradeCostOne,
         Text::GetAutobuyerUpgradeCost(Text::TimeSymbol, TicksController::GetPercentOfAmount(tickCost * howManyCanBuy)));
    Show(autobuyerUpgradeCostTwo,
         Text::GetAutobuyerUpgradeCost(Text::GearsSymbol, GearsController::GetPercentOfAmount(gearCost * howManyCanBuy)));

    // Income per second over the cost of one level gives levels per second: 100 ticks a second at
    // a cost of 20 pay for 5.
    buyPerSecondTick = TicksController::TicksPerSecond() / tickCost;
    buyPerSecondGear = GearsController::GearsGeneratedPerSecond() / gearCost;
    // Without a child the third cost line is cleared, or it would keep the text of the autobuyer
    // selected before. childCost and buyPerSecondChild then keep their older values, which the
    // total does not use.
    if (a.child == nullptr) {
        Clear(autobuyerUpgradeCostThree);
        // The scarcest holding sets the pace: 5 levels a second from ticks and 3 from gears make
        // 3.
        buyPerSecondTotal = buyPerSecondTick.Min(buyPerSecondGear);
    } else {
        childCost = a.CalculateChildCost();
        buyPerSecondChild = a.GetIncreaseAmount() / childCost;
        // The child's output is a third limit: rates of 5, 3 and 2 give 2.
        buyPerSecondTotal = buyPerSecondTick.Min(buyPerSecondGear).Min(buyPerSecondChild);
        // The share is asked of the child itself, as its own amount pays this part, while ticks
        // and gears go through their controllers.
        Show(autobuyerUpgradeCostThree,
             Text::GetAutobuyerUpgradeCost(a.child->autoName, a.child->GetPercentOfAmount(childCost * howManyCanBuy)));
    }
    Show(buyPerSecond, Text::GetYouCanBuy(buyPerSecondTotal));

    // Cleared for the same reason as the child's line: the label is reused from one selection to
    // the next.
    if (a.parent == nullptr)
        Clear(parentProduction);
    else
        Show(parentProduction, Text::GetParentProduction(a.parent->autoName, a.parent->GetIncreaseAmount()));
}

// Serves both a new selection and the MultiUpgraded event. The event does not tell it which
// autobuyer was upgraded, so it rewrites the line of the one shown, and it may arrive while
// nothing is selected.
void AutoDetailsPrefab::UpdateMultiEffect() {
    if (baseAutoBuyer != nullptr) Show(mutliFormula, Text::MultiEffect(baseAutoBuyer->multiEffect()));
}

void AutoDetailsPrefab::UpdatePowerEffect() {
    if (baseAutoBuyer != nullptr) Show(powerFormula, Text::PowerEffect(baseAutoBuyer->powerEffect()));
}

// The popup is spawned first and then given the selected autobuyer, so a null selection has to be
// ruled out before spawning.
void AutoDetailsPrefab::OpenEnhancements() {
    if (baseAutoBuyer == nullptr || enhancementPrefab == nullptr) return;
    auto& popup = PoolExtensions::SpawnHere<EnhancementPrefab>(*enhancementPrefab, true);
    popup.Setup(*baseAutoBuyer);
}

// ---------------------------------------------------------------------------
// Lifecycle

void AutoDetailsPrefab::Start() {
    // Without a controller the selection is null and the card starts out empty.
    AutoBuyerController* controller = AutoBuyerController::Instance();
    // Called directly: no event, so no selector line is marked yet.
    OnAutoSelectorLineItemClicked(controller != nullptr ? controller->GetLastSelectedAutoBuyer() : nullptr);
    // These two last until OnDestroy and not just until OnDisable, so the multi and power lines
    // keep following upgrades while the card is disabled. That matters because no periodic refresh
    // rewrites them.
    multiSubscription_ = EventsController::MultiUpgraded.Add(this, &AutoDetailsPrefab::UpdateMultiEffect);
    powerSubscription_ = EventsController::PowerUpgraded.Add(this, &AutoDetailsPrefab::UpdatePowerEffect);
}

void AutoDetailsPrefab::OnEnable() {
    // Paired with OnDisable: clicks made while the card is disabled are not followed, and it comes
    // back with the selection it had.
    clickedSubscription_ =
        EventsController::AutoSelectorLineItemClicked.Add(this, &AutoDetailsPrefab::OnAutoSelectorLineItemClicked);
}

void AutoDetailsPrefab::OnDisable() {
    EventsController::AutoSelectorLineItemClicked.Remove(clickedSubscription_);
    // Forgets the removed subscription, so the field does not keep a stale handle until the next
    // OnEnable.
    clickedSubscription_ = {};
    // baseAutoBuyer is kept, so once the card is enabled again Update fills these lines with
    // current values and no old numbers show in between.
    ClearRefreshedLines();
}

void AutoDetailsPrefab::OnDestroy() {
    // Both events were given a pointer to this card, so they must let go of it before it is gone.
    EventsController::MultiUpgraded.Remove(multiSubscription_);
    EventsController::PowerUpgraded.Remove(powerSubscription_);
}

void AutoDetailsPrefab::Update() {
    // A new selection sets refreshTimeLeft to zero to bring the next refresh forward; otherwise
    // refreshTime sets the pace. Between refreshes the lines show the values last computed.
    if (autobuyers::CountDown(refreshTimeLeft, refreshTime)) UpdateTriggeredText();
}

// ---------------------------------------------------------------------------
// Look

AutoDetailsPrefab& AutoDetailsPrefab::Build(engine::GameObject& parent) {
    using engine::TextAnchor;
    engine::GameObject& card = look::Card("AutoDetailsPrefab", parent, look::kCardColor, {14, 14, 12, 12}, 4.0f);
    // The widget pointers are still null at this point and are filled in below. OnEnable touches
    // none of them, so it does not depend on that order.
    auto& details = card.AddComponent<AutoDetailsPrefab>();

    engine::GameObject& top = look::Row("Top", card);
    look::Size(top, -1.0f, look::kSmallButtonHeight);
    details.autoName = &look::Value(top, "AutoName", "", look::kHeadingSize, TextAnchor::MiddleLeft, look::kAccent);
    details.autoName->SetBold(true);
    details.buyAmountButtonPrefab = &BuyAutobuyerBuyAmountButtonPrefab::Build(top, 96.0f);
    details.enhanceButton = &look::IconButton(top, "EnhanceButton", 4, look::ButtonStyle::Secondary,
                                              look::kSmallButtonHeight);
    // Nothing is selected yet; SetupButtons makes the button pressable once there is an autobuyer.
    ButtonExtensions::SetDisabled(*details.enhanceButton);
    details.enhancementPrefab = &EnhancementPrefab::DefaultTemplate();

    // Makes a small left-aligned label with no text, which stays empty until a selection fills it.
    const auto line = [](engine::GameObject& parent, const char* name, engine::Color color) {
        return &look::Value(parent, name, "", look::kSmallSize, TextAnchor::MiddleLeft, color);
    };
    // Three short facts share a row.
    engine::GameObject& effects = look::Row("Effects", card);
    details.parentProduction = line(effects, "ParentProduction", look::kFaintText);
    details.mutliFormula = line(effects, "MultiFormula", look::kText);
    details.powerFormula = line(effects, "PowerFormula", look::kText);
    details.singleProduction = line(card, "SingleProduction", look::kText);
    details.totalProduction = line(card, "TotalProduction", look::kText);
    details.buyPerSecond = line(card, "BuyPerSecond", look::kText);

    details.autobuyerUpgradeCostTitle = line(card, "AutobuyerUpgradeCostTitle", look::kFaintText);
    engine::GameObject& costs = look::Row("UpgradeCosts", card);
    details.autobuyerUpgradeCostOne = &look::Value(costs, "AutobuyerUpgradeCostOne", "", look::kSmallSize);
    details.autobuyerUpgradeCostTwo = &look::Value(costs, "AutobuyerUpgradeCostTwo", "", look::kSmallSize);
    // Stays empty for an autobuyer without a child, as only ticks and gears are then paid.
    details.autobuyerUpgradeCostThree = &look::Value(costs, "AutobuyerUpgradeCostThree", "", look::kSmallSize);

    engine::GameObject& offers = look::Row("Offers", card);
    details.buyAutobuyerButtonPrefab = &BuyAutobuyerButtonPrefab::Build(offers);
    details.powerUpgradeButtonPrefab = &PowerUpgradeButtonPrefab::Build(offers);
    // Despite the field's name, this is the offer of the multi upgrade, the counterpart of the
    // power offer above.
    details.productionUpgradeButtonPrefab = &MultiUpgradeButtonPrefab::Build(offers);
    return details;
}

}  // namespace game
