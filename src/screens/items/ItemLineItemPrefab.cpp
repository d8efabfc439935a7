/*
 * Fills an item row from its item and keeps it current through the item events. Setup in a
 * concrete row stores the typed pointer and passes the item to Bind, which writes the widgets and
 * hooks the tap. Enabling a row subscribes it to quantity and grade changes, and disabling it
 * unsubscribes; the handlers drop events meant for other items. The templates at the end build the
 * card that both kinds of row share, with a progress bar added for the cyclic one.
 */
#include "screens/items/ItemLineItemPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemEventController.h"
#include "game/text/GameTextController.h"
#include "screens/items/ItemLook.h"
#include "screens/look/Look.h"

namespace game {

// ---------------------------------------------------------------------------
// ItemLineItemPrefab

void ItemLineItemPrefab::Bind(BaseItemSO* item) {
    // The id is kept beside the pointer for matching events later. A null item detaches the row
    // and leaves its old texts in place.
    item_ = item;
    itemId_ = item != nullptr ? item->ItemId() : Guid::Empty();
    if (item == nullptr) return;
    if (itemImage != nullptr) itemImage->SetText(item->Sprite());
    if (itemName != nullptr) itemName->SetText(item->ItemName());
    if (button != nullptr) {
        // A row handed out again by the pool is set up again: one handler.
        button->onClick.Remove(this, &ItemLineItemPrefab::ClickItem);
        button->onClick.Add(this, &ItemLineItemPrefab::ClickItem);
    }
    SetLevel();
    SetQty();
}

// An unbound row and an event without an item match nothing.
bool ItemLineItemPrefab::IsBound(const BaseItemSO* item) const {
    return item != nullptr && item_ != nullptr && item->ItemId() == itemId_;
}

void ItemLineItemPrefab::SetLevel() {
    // The item is handed the image and applies its own grade to it, so the row holds no grade
    // colours.
    if (item_ != nullptr && itemLevel != nullptr) item_->SetImageLevel(*itemLevel);
}

void ItemLineItemPrefab::SetQty() {
    if (item_ != nullptr && qty != nullptr) qty->SetText(GameTextController::GetNumber(item_->AmountOwned()));
}

// The row only announces the tap and does not know who shows the details.
void ItemLineItemPrefab::ClickItem() {
    if (item_ != nullptr) ItemEventController::FireItemClicked(item_);
}

// The handles are kept because OnDisable needs them to remove exactly these two handlers.
void ItemLineItemPrefab::OnEnable() {
    qtySubscription_ = ItemEventController::UpdateItemQty.Add(this, &ItemLineItemPrefab::OnUpdateItemQty);
    levelSubscription_ = ItemEventController::UpdateItemLevel.Add(this, &ItemLineItemPrefab::OnUpdateItemLevel);
}

void ItemLineItemPrefab::OnDisable() {
    ItemEventController::UpdateItemQty.Remove(qtySubscription_);
    ItemEventController::UpdateItemLevel.Remove(levelSubscription_);
}

void ItemLineItemPrefab::OnUpdateItemQty(BaseItemSO* item) {
    // The events are shared by the enabled rows, so without this test a new copy of one item would
    // pulse them all.
    if (!IsBound(item)) return;
    if (button != nullptr) button->PlayPulse();
    SetQty();
}

void ItemLineItemPrefab::OnUpdateItemLevel(BaseItemSO* item) {
    if (IsBound(item)) SetLevel();
}

// ---------------------------------------------------------------------------
// The two rows

PassiveItemLineItemPrefab& PassiveItemLineItemPrefab::Setup(PassiveItemSO* item) {
    // The typed pointer is stored here because Bind keeps just the base one. Returning the row
    // lets the caller spawn it, set it up and take its address in one expression.
    passiveItemSO_ = item;
    Bind(item);
    return *this;
}

RunTimeItemLineItemPrefab& RunTimeItemLineItemPrefab::Setup(RunTimeItemSO* item) {
    runTimeItemSO_ = item;
    Bind(item);
    return *this;
}

// The bar is polled per frame, as the row subscribes to no event for progress.
void RunTimeItemLineItemPrefab::Update() {
    if (runTimeItemSO_ != nullptr && progressSlider != nullptr)
        progressSlider->SetFillAmount(runTimeItemSO_->PercentDone());
}

// ---------------------------------------------------------------------------
// Templates

namespace {

// A card the player taps: the grade square, the name and the copies in a
// row; a cyclic item's bar under them.
template <class Row>
Row& BuildRow(const char* name, engine::GameObject* parent) {
    engine::GameObject& card = look::Card(name, *parent);
    // The card must come with an Image: it is used unchecked, both to catch the taps and as the
    // button's target graphic.
    engine::Image* background = card.GetComponent<engine::Image>();
    background->SetRaycastTarget(true);
    auto& button = card.AddComponent<engine::Button>();
    button.SetTargetGraphic(background);

    engine::GameObject& line = look::Row("Line", card, 12.0f);
    const item_look::GradeSquare grade = item_look::MakeGradeSquare(line, 48.0f);
    engine::Label& itemName = look::Paragraph(line, "ItemName", "", look::kBodySize, engine::TextAnchor::MiddleLeft);
    itemName.SetBold(true);
    engine::Label& qty = look::Value(line, "Qty", "", look::kBodySize, engine::TextAnchor::MiddleRight, look::kAccent);
    look::Size(qty.gameObject(), 96.0f, look::LineHeight(look::kBodySize));

    // The row component sits on the card itself, so its gameObject() is the whole card.
    auto& row = card.AddComponent<Row>();
    row.button = &button;
    row.itemLevel = grade.tint;
    row.itemImage = grade.symbol;
    row.itemName = &itemName;
    row.qty = &qty;
    return row;
}

}  // namespace

const engine::PoolTemplate& PassiveItemLineItemPrefab::DefaultTemplate() {
    // Made on the first call and shared by later ones.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "PassiveItemLineItemPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            return BuildRow<PassiveItemLineItemPrefab>("PassiveItemLineItemPrefab", parent).gameObject();
        });
    return tmpl;
}

const engine::PoolTemplate& RunTimeItemLineItemPrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "RunTimeItemLineItemPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            auto& row = BuildRow<RunTimeItemLineItemPrefab>("RunTimeItemLineItemPrefab", parent);
            // Added to the card after the line, which puts the bar under it.
            row.progressSlider = &look::ProgressBar(row.gameObject(), "Progress", 8.0f);
            return row.gameObject();
        });
    return tmpl;
}

}  // namespace game
