/*
 * The card moves between two states, empty and showing. A tap event reaches Select, which goes
 * through Clear first, so subscriptions do not pile up from one item to the next, and then fills
 * the widgets and starts listening for gems and copies. Name, symbol and description are written
 * once per selection, copies, grade and button on events, and effects and time on every Update.
 * Build creates the widgets and hands them to the component as plain pointers, which the methods
 * test before use because a field may be left unset.
 */
#include "screens/items/SelectedItemDetailsPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/base/ButtonExtensions.h"
#include "game/currency/GemController.h"
#include "game/events/EventsController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemEventController.h"
#include "game/text/GameTextController.h"
#include "game/text/ItemTextController.h"
#include "numbers/clock/TimeController.h"
#include "screens/items/ItemLook.h"
#include "screens/look/Look.h"

namespace game {

namespace {

// Lets callers write to an unset label field without a test of their own; an empty view blanks the
// label.
void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

// Build assigns the widget pointers after AddComponent returns, so this has to run later than
// that, or the click handler is not attached.
void SelectedItemDetailsPrefab::Start() {
    clickedSubscription_ = ItemEventController::ItemClicked.Add(this, &SelectedItemDetailsPrefab::Select);
    if (upgradeButton != nullptr) upgradeButton->onClick.Add(this, &SelectedItemDetailsPrefab::UpgradeItem);
    HideUpgradeButton();
}

void SelectedItemDetailsPrefab::OnDisable() { Clear(); }

// The gem and copies subscriptions are not dropped here; that is Clear's work, reached through
// OnDisable.
void SelectedItemDetailsPrefab::OnDestroy() {
    ItemEventController::ItemClicked.Remove(clickedSubscription_);
    if (upgradeButton != nullptr) ButtonExtensions::ClearClick(*upgradeButton);
}

// Works on the button's image colour and disabled state. The caption is separate, so Clear and the
// Gold branch of CheckCanBuyUpgrade empty it themselves.
void SelectedItemDetailsPrefab::HideUpgradeButton() {
    if (upgradeButton == nullptr) return;
    ButtonExtensions::SetImageColorInvisible(*upgradeButton);
    ButtonExtensions::SetDisabled(*upgradeButton);
}

void SelectedItemDetailsPrefab::Clear() {
    selected_ = false;
    // Clear also runs with nothing shown, on the first Select for example, so Remove is then given
    // empty subscriptions. Resetting both afterwards keeps a repeated Clear from using an old one.
    EventsController::UpdateGems.Remove(gemsSubscription_);
    ItemEventController::UpdateItemQty.Remove(qtySubscription_);
    gemsSubscription_ = {};
    qtySubscription_ = {};
    // The item's symbol is text too, so it is blanked with the rest. The hint is left out because
    // its wording must survive; it is switched on and off instead.
    for (engine::Label* label :
         {itemImage, itemName, itemDescription, qty, singleEffect, totalEffect, timeLeft, upgradeButtonCost})
        SetText(label, {});
    HideUpgradeButton();
    itemAttribute_ = ItemAttribute::NONE;
    if (itemLevel != nullptr) itemLevel->SetColor(ItemController::None);
    baseItemSO_ = nullptr;
    runTimeItemSO_ = nullptr;
    if (emptyHint != nullptr) emptyHint->gameObject().SetActive(true);
}

// Clearing comes before the null test, so selecting null leaves an empty card rather than the
// previous item.
void SelectedItemDetailsPrefab::Select(BaseItemSO* item) {
    Clear();
    if (item == nullptr) return;
    baseItemSO_ = item;
    itemAttribute_ = item->Attribute();
    gemsSubscription_ = EventsController::UpdateGems.Add(this, &SelectedItemDetailsPrefab::CheckCanBuyUpgrade);
    qtySubscription_ = ItemEventController::UpdateItemQty.Add(this, &SelectedItemDetailsPrefab::OnUpdateItemQty);
    // Only the plain cyclic kind shows its time left; an autobuyer's cyclic
    // item shows none.
    if (itemAttribute_ == ItemAttribute::RunTime) runTimeItemSO_ = AsCyclicItem(item);
    SetStaticText();
    SetUpdateableText();
    CheckCanBuyUpgrade();
    SetLevel();
    // Lets Update start writing the effects and time, which stay blank until its next run.
    selected_ = true;
    if (emptyHint != nullptr) emptyHint->gameObject().SetActive(false);
}

// Uses the item without a null test: Select is the sole caller and has just set it.
void SelectedItemDetailsPrefab::SetStaticText() {
    SetText(itemImage, baseItemSO_->Sprite());
    SetText(itemName, baseItemSO_->ItemName());
    SetText(itemDescription, baseItemSO_->ItemDescription());
}

void SelectedItemDetailsPrefab::SetUpdateableText() {
    if (baseItemSO_ != nullptr) SetText(qty, GameTextController::GetQty(baseItemSO_->AmountOwned()));
}

void SelectedItemDetailsPrefab::SetLevel() {
    if (baseItemSO_ != nullptr && itemLevel != nullptr) baseItemSO_->SetImageLevel(*itemLevel);
}

// Runs on selection, on each gem change and after an upgrade, so the button follows the balance
// while an item is shown.
void SelectedItemDetailsPrefab::CheckCanBuyUpgrade() {
    if (baseItemSO_ == nullptr || upgradeButton == nullptr) return;
    // Gold has no further grade to sell. An upgrade that reaches Gold comes through here and takes
    // the button and its price away at once.
    if (baseItemSO_->ItemLevel() == ItemLevel::Gold) {
        HideUpgradeButton();
        SetText(upgradeButtonCost, {});
        return;
    }
    // Undoes the hiding done by Clear. A price the player can't afford stays visible, with the
    // button merely not interactable.
    ButtonExtensions::SetImageColorVisible(*upgradeButton);
    SetText(upgradeButtonCost, ItemTextController::GetItemGemCost(*baseItemSO_));
    upgradeButton->SetInteractable(
        GemController::CanSpendGems(ItemControllerExtensions::GetItemGemUpgradeCost(baseItemSO_)));
}

// The event reports changes of other items too, so those that don't match the shown one are
// ignored.
void SelectedItemDetailsPrefab::OnUpdateItemQty(BaseItemSO* item) {
    if (baseItemSO_ != nullptr && baseItemSO_->Equals(item)) SetUpdateableText();
}

// A refused upgrade leaves the card as it was. After a successful one the effects need no call
// here, since Update rewrites them.
void SelectedItemDetailsPrefab::UpgradeItem() {
    // The grade's chime comes from the grade event the item raises.
    if (baseItemSO_ == nullptr || !baseItemSO_->UpgradeItem()) return;
    SetUpdateableText();
    SetLevel();
    CheckCanBuyUpgrade();
}

void SelectedItemDetailsPrefab::Update() {
    if (!selected_ || baseItemSO_ == nullptr) return;
    SetText(singleEffect, baseItemSO_->ItemEffect());
    SetText(totalEffect, baseItemSO_->TotalEffect());
    // Stays null for items that are not plain cyclic ones, and their time label is kept blank.
    if (runTimeItemSO_ != nullptr)
        SetText(timeLeft, numbers::TimeController::GetTime(runTimeItemSO_->TimeLeft()));
    else
        SetText(timeLeft, {});
}

SelectedItemDetailsPrefab& SelectedItemDetailsPrefab::Build(engine::GameObject& parent) {
    engine::GameObject& card = look::Card("SelectedItemDetailsPrefab", parent);
    engine::Label& hint = look::Paragraph(card, "EmptyHint", "Draw an item below, then tap it in the list to see it here.",
                                          look::kBodySize, engine::TextAnchor::MiddleCenter, look::kFaintText);
    engine::GameObject& top = look::Row("Top", card, 12.0f);
    const item_look::GradeSquare grade = item_look::MakeGradeSquare(top, 72.0f);
    engine::GameObject& names = look::Column("Names", top, 2.0f, {}, false);
    // Zero preferred width with a flexible share of 1 gives the names whatever the 72-pixel grade
    // square leaves.
    look::Size(names, 0.0f, -1.0f, 1.0f, -1.0f);
    engine::Label& name = look::Paragraph(names, "ItemName", "", look::kHeadingSize);
    name.SetBold(true);
    engine::Label& description =
        look::Paragraph(names, "ItemDescription", "", look::kSmallSize, engine::TextAnchor::UpperLeft, look::kFaintText);

    engine::GameObject& facts = look::Row("Facts", card);
    // Both facts have the same flexible width, so they split the row in half, one aligned left and
    // the other right.
    engine::Label& qty = look::Value(facts, "Qty", "", look::kBodySize);
    engine::Label& left = look::Value(facts, "TimeLeft", "", look::kBodySize, engine::TextAnchor::MiddleRight);
    engine::Label& single = look::Value(card, "SingleEffect", "", look::kBodySize, engine::TextAnchor::MiddleLeft,
                                        look::kAccent);
    engine::Label& total = look::Value(card, "TotalEffect", "", look::kBodySize);
    engine::Button& upgrade = look::TextButton(card, "UpgradeButton", "", look::ButtonStyle::Primary);

    auto& details = card.AddComponent<SelectedItemDetailsPrefab>();
    details.itemLevel = grade.tint;
    details.itemImage = grade.symbol;
    details.itemName = &name;
    details.itemDescription = &description;
    details.qty = &qty;
    details.timeLeft = &left;
    details.singleEffect = &single;
    details.totalEffect = &total;
    details.upgradeButton = &upgrade;
    details.upgradeButtonCost = look::CaptionOf(upgrade);
    details.emptyHint = &hint;
    return details;
}

}  // namespace game
