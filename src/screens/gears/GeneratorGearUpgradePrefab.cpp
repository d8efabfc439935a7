/*
 * Binds one line of the gears list to an autobuyer, shows the gear upgrades it can pay for and
 * buys them on a click. Setup has to come first: until it has set the autobuyer, the refresh, the
 * unlock check and the purchase do nothing. After that Update recomputes the offer on a timer,
 * while the level-bought event runs the unlock check that shows the line. Setup, despawning and
 * destruction share one cleanup that drops both subscriptions.
 */
#include "screens/gears/GeneratorGearUpgradePrefab.h"

#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/events/EventsController.h"
#include "game/text/GameTextController.h"
#include "numbers/clock/TimeController.h"
#include "screens/look/Look.h"

namespace game {

namespace {

void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// The order matters: the autobuyer is set before anything reads it, and the latch is closed to its
// old state before CheckUnlocked runs, or a reused line would stay shown for a locked autobuyer.
void GeneratorGearUpgradePrefab::Setup(BaseAutoBuyerSO& autoBuyer, float firstWait) {
    // A line handed out again starts as a new one: one click handler, one
    // subscription, the latch open.
    StopListening();
    isUnlocked = false;
    baseAutoBuyerSO = &autoBuyer;
    SetText(autoName, autoBuyer.autoName);
    if (buyButton != nullptr) click_ = buyButton->onClick.Add(this, &GeneratorGearUpgradePrefab::BuyUpgrade);
    // Costs are run before the texts, because UpdateText prints the kept offer and does not
    // compute one.
    autoBuyer.RunGearCosts();
    UpdateText();
    levelBought_ = EventsController::AutobuyerLevelBought.Add(this, &GeneratorGearUpgradePrefab::CheckUnlocked);
    // An autobuyer that is already unlocked shows its line now instead of waiting for the next
    // level purchase.
    CheckUnlocked();
    updateCooldownTimeLeft = firstWait;
}

// A one-way latch: once isUnlocked is true the autobuyer is not asked again, so the line stays up
// until Setup resets it.
void GeneratorGearUpgradePrefab::CheckUnlocked() {
    if (baseAutoBuyerSO == nullptr) return;
    if (!isUnlocked && !baseAutoBuyerSO->Unlocked()) {
        gameObject().SetActive(false);
        return;
    }
    isUnlocked = true;
    gameObject().SetActive(true);
}

void GeneratorGearUpgradePrefab::Update() {
    if (baseAutoBuyerSO == nullptr) return;
    // Real time, so a paused or fast-forwarded game refreshes at the same pace.
    updateCooldownTimeLeft -= numbers::TimeController::UnscaledDeltaTime();
    // With a cooldown of 0.25 and -0.01 left, the next wait becomes 0.26.
    if (updateCooldownTimeLeft < 0.0f) {
        baseAutoBuyerSO->RunGearCosts();
        UpdateText();
        // The overshoot lengthens the next wait: the lines keep their phases
        // apart instead of drifting into the same frame.
        updateCooldownTimeLeft = updateCooldown - updateCooldownTimeLeft;
    }
    if (buyButton != nullptr)
        buyButton->SetInteractable(baseAutoBuyerSO->HowManyGearUpgradeCanBuy() > numbers::BigDouble::dZero);
}

void GeneratorGearUpgradePrefab::UpdateText() {
    if (baseAutoBuyerSO == nullptr) return;
    const BaseAutoBuyerSO& a = *baseAutoBuyerSO;
    SetText(upgradeEffect, GameTextController::GetGearsPerSecondUpgrade(a.GearUIEffect(), a.GearNextLevelUIEffect()));
    SetText(buyAmount, GameTextController::GetPlusAmount(a.HowManyGearUpgradeCanBuy()));
    SetText(costOne, GameTextController::GetNumberCost(a.autoName, a.GearLevelCost()));
    SetText(costTwo, GameTextController::GetNumberCost(GameTextController::TimeSymbol, a.GearTimeCost()));
}

// The purchase chimes through UpdateGearUpgrades; the texts follow at the
// next refresh.
void GeneratorGearUpgradePrefab::BuyUpgrade() {
    if (baseAutoBuyerSO != nullptr) baseAutoBuyerSO->UpgradeGears();
}

void GeneratorGearUpgradePrefab::OnDestroy() { StopListening(); }

// Back in the pool, shown or hidden: a level bought later must not show it.
void GeneratorGearUpgradePrefab::OnDespawn() {
    // With the pointer cleared below, Update and BuyUpgrade do nothing until Setup binds the line
    // again.
    StopListening();
    baseAutoBuyerSO = nullptr;
}

// Can be called repeatedly: the handles are emptied at the end, so a second call finds nothing to
// remove. The level event is not owned by the line, so a handler left on it would outlive the
// line.
void GeneratorGearUpgradePrefab::StopListening() {
    if (!levelBought_.empty()) EventsController::AutobuyerLevelBought.Remove(levelBought_);
    if (!click_.empty() && buyButton != nullptr) buyButton->onClick.Remove(click_);
    levelBought_ = {};
    click_ = {};
}

const engine::PoolTemplate& GeneratorGearUpgradePrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("GeneratorGearUpgradePrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            using namespace look;
            engine::GameObject& card = Card("GeneratorGearUpgradePrefab", *parent);
            auto& line = card.AddComponent<GeneratorGearUpgradePrefab>();

            engine::GameObject& top = Row("Top", card);
            line.autoName = &Text(top, "AutoName", "", kHeadingSize);
            line.autoName->SetBold(true);
            line.upgradeEffect = &Value(top, "UpgradeEffect", "", kBodySize, engine::TextAnchor::MiddleRight);

            engine::GameObject& bottom = Row("Bottom", card);
            engine::GameObject& costs = Column("Costs", bottom, 2.0f);
            Size(costs, -1.0f, -1.0f, 1.0f, -1.0f);
            line.costOne = &Value(costs, "CostOne", "", kSmallSize, engine::TextAnchor::MiddleLeft, kFaintText);
            line.costTwo = &Value(costs, "CostTwo", "", kSmallSize, engine::TextAnchor::MiddleLeft, kFaintText);
            line.buyButton = &TextButton(bottom, "BuyButton", "", ButtonStyle::Primary, 150.0f);
            // The amount is written on the button's own caption, so the button has to exist first.
            line.buyAmount = CaptionOf(*line.buyButton);
            return card;
        });
    return tmpl;
}

}  // namespace game
