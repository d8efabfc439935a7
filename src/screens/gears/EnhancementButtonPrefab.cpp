/*
 * Runs an enhancement button from a row of member pointers, so the four kinds share one
 * implementation. Setup binds the button to an autobuyer and subscribes to clicks and orb changes;
 * UpdateText then draws level and price, and CheckCanAfford sets whether it can be pressed. A
 * purchase goes through the row's buy member and redraws. Unbind ends the binding, both before a
 * new Setup and when the popup is disabled.
 */
#include "screens/gears/EnhancementButtonPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/text/GameTextController.h"
#include "screens/look/Look.h"

namespace game {

using Texts = GameTextController;

// The rows are filled by position, so their entries must follow the field order of
// EnhancementMember: level, price and next effect share one type, and swapping them would still
// compile. constinit guarantees that no row depends on start-up initialization order.
constinit const EnhancementMember kBaseRateMember{
    Texts::baseRateTitle,
    Texts::baseRateDescription,
    &BaseAutoBuyerSO::EnhancementBaseProductionLevel,
    &BaseAutoBuyerSO::EnhancementBaseProductionCost,
    &BaseAutoBuyerSO::EnhancementBaseProduction_NextLevelEffect,
    nullptr,  // base production has no maximum: the button never reads "Max"
    &BaseAutoBuyerSO::EnhancementBaseProduction_BuyUpgrade,
};

constinit const EnhancementMember kGearUpgradeMember{
    Texts::gearUpgradeTitle,
    Texts::gearUpgradeDescription,
    &BaseAutoBuyerSO::EnhancementGearUpgradeLevel,
    &BaseAutoBuyerSO::EnhancementGearUpgradeCost,
    &BaseAutoBuyerSO::EnhancementGearUpgrade_NextLevelEffect,
    &BaseAutoBuyerSO::EnhancementGearUpgrade_IsMaxLevel,
    &BaseAutoBuyerSO::EnhancementGearUpgrade_BuyUpgrade,
};

constinit const EnhancementMember kPowerCostMember{
    Texts::powerPriceTitle,
    Texts::powerPriceDescription,
    &BaseAutoBuyerSO::EnhancementPowerCostLevel,
    &BaseAutoBuyerSO::EnhancementPowerCostCost,
    &BaseAutoBuyerSO::EnhancementPowerCost_NextLevelEffect,
    &BaseAutoBuyerSO::EnhancementPowerCost_IsMaxLevel,
    &BaseAutoBuyerSO::EnhancementPowerCost_BuyUpgrade,
};

// EnhancementCostCost is the price in this row, although the other rows' price members add a
// further "Cost" to the enhancement's name.
constinit const EnhancementMember kCostCostMember{
    Texts::costPriceTitle,
    Texts::costPriceDescription,
    &BaseAutoBuyerSO::EnhancementCostCostLevel,
    &BaseAutoBuyerSO::EnhancementCostCost,
    &BaseAutoBuyerSO::EnhancementCostCost_NextLevelEffect,
    &BaseAutoBuyerSO::EnhancementCostCost_IsMaxLevel,
    &BaseAutoBuyerSO::EnhancementCostCost_BuyUpgrade,
};

namespace {

void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// These texts depend on the row and not on the autobuyer, so they are set once and OnDisable
// leaves them in place.
void EnhancementButtonPrefab::Start() {
    SetText(title, member_.title);
    SetText(description, member_.description);
}

void EnhancementButtonPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    // The popup may be set up again while open (another autobuyer picked):
    // one click handler and one orb handler, whatever came before.
    Unbind();
    // Must come after Unbind, which clears this pointer, and before UpdateText, which returns at
    // once when it is null.
    _baseAutoBuyerSO = &autoBuyer;
    UpdateText();
    if (buyButton != nullptr) click_ = buyButton->onClick.Add(this, &EnhancementButtonPrefab::BuyUpgrade);
    // Orbs are shared by the four buttons, so a purchase on one can make another unaffordable;
    // this subscription keeps them in step.
    orbs_ = EnhancementOrbEventController::UpdateOrbs.Add(this, &EnhancementButtonPrefab::UpdateOrbs);
}

// Callers must check _baseAutoBuyerSO first, since a row with a maximum dereferences it here. A
// row without one yields false.
bool EnhancementButtonPrefab::IsMaxLevel() const {
    return member_.isMaxLevel != nullptr && (_baseAutoBuyerSO->*member_.isMaxLevel)();
}

void EnhancementButtonPrefab::UpdateText() {
    if (_baseAutoBuyerSO == nullptr) return;
    const BaseAutoBuyerSO& a = *_baseAutoBuyerSO;
    if (IsMaxLevel()) {
        SetText(buyPrice, Texts::MaxText);
        // There is no next level to compare with, so the level stands alone. Returning early keeps
        // CheckCanAfford from enabling the button again.
        SetText(rateIncrease, Texts::GetNumber((a.*member_.level)()));
        if (buyButton != nullptr) buyButton->SetInteractable(false);
        return;
    }
    SetText(rateIncrease, Texts::GetIncreaseAmount((a.*member_.level)(), (a.*member_.nextLevelEffect)()));
    SetText(buyPrice, Texts::GetNumberCost(Texts::EnhancementOrbsSymbol, (a.*member_.price)()));
    CheckCanAfford();
}

void EnhancementButtonPrefab::CheckCanAfford() {
    if (_baseAutoBuyerSO == nullptr || buyButton == nullptr) return;
    buyButton->SetInteractable(EnhancementOrbsController::CanAfford((_baseAutoBuyerSO->*member_.price)()));
}

// A maxed button stays non-interactable whatever the orbs.
void EnhancementButtonPrefab::UpdateOrbs() {
    if (_baseAutoBuyerSO == nullptr || IsMaxLevel()) return;
    CheckCanAfford();
}

// Orbs raise no event the game's sounds hear, so the chime is played here.
void EnhancementButtonPrefab::BuyUpgrade() {
    if (_baseAutoBuyerSO == nullptr) return;
    // A refused purchase ends here, with no sound and no redraw.
    if (!(_baseAutoBuyerSO->*member_.buy)()) return;
    GameSounds::Play(SoundEffect::Purchase);
    // The purchase changes level and price and may reach the maximum, so the whole text is
    // redrawn, not just the button's state.
    UpdateText();
}

// Leaves the pooled button blank for its next use. Unbinding comes first, so a later orb event
// cannot enable it again.
void EnhancementButtonPrefab::OnDisable() {
    Unbind();
    if (buyPrice != nullptr) buyPrice->SetText({});
    if (rateIncrease != nullptr) rateIncrease->SetText({});
    // Nothing to buy until the next Setup.
    if (buyButton != nullptr) buyButton->SetInteractable(false);
}

void EnhancementButtonPrefab::Unbind() {
    if (!click_.empty() && buyButton != nullptr) buyButton->onClick.Remove(click_);
    if (!orbs_.empty()) EnhancementOrbEventController::UpdateOrbs.Remove(orbs_);
    // Emptying the handles makes a repeated Unbind harmless, as when OnDisable is followed by the
    // next Setup.
    click_ = {};
    orbs_ = {};
    _baseAutoBuyerSO = nullptr;
}

engine::GameObject& EnhancementButtonPrefab::NewCard(engine::GameObject& parent, const char* name) {
    return look::Card(name, parent, look::kCardColor);
}

void EnhancementButtonPrefab::Build(EnhancementButtonPrefab& button, engine::GameObject& card) {
    using namespace look;
    button.title = &Text(card, "Title", "", kHeadingSize, engine::TextAnchor::MiddleLeft, kAccent);
    button.title->SetBold(true);
    button.description = &Paragraph(card, "Description", "", kSmallSize, engine::TextAnchor::UpperLeft, kFaintText);
    engine::GameObject& row = Row("BuyRow", card);
    button.rateIncrease = &Value(row, "RateIncrease", "", kBodySize);
    button.buyButton = &TextButton(row, "BuyButton", "", ButtonStyle::Primary, 150.0f);
    button.buyButton->SetInteractable(false);
    // The price label is the button's own caption, which is why "Max" appears on the button
    // itself.
    button.buyPrice = CaptionOf(*button.buyButton);
}

}  // namespace game
