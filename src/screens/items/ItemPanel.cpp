/*
 * Runs the item panel from its showing to its purchases. Enabling it adds the missing rows, then
 * either writes the prices and wires the four purchase buttons or puts up the cover with the
 * unlock text; disabling it takes the clicks and texts away again. The two draws are coroutines
 * that refresh the panel once the item service has answered, while the two offers are settled
 * within the click. Build assembles the widgets and stores their pointers in the component, and
 * the other methods check most of those pointers before use.
 */
#include "screens/items/ItemPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/audio/GameSounds.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/AutoBuyerModelExtensions.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/items/ItemController.h"
#include "game/text/GameTextController.h"
#include "game/text/ItemTextController.h"
#include "game/text/TextController.h"
#include "screens/items/ItemLineItemPrefab.h"
#include "screens/items/ItemLook.h"
#include "screens/items/SelectedItemDetailsPrefab.h"
#include "screens/look/Look.h"

#include <memory>

namespace game {

namespace {

// A starting size and not a limit: the set grows past ten items.
constexpr std::size_t kSpawnedCapacity = 10;

void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

// The paying autobuyer, as the cost line and the draw name it. A record
// made with other autobuyer data can name one that is not there: it then
// pays like a new record, with the first tick-generating autobuyer, and the
// record says so from now on, as prestige and a new record would.
BaseAutoBuyerSO* PayingAutoBuyer() {
    // The result is still null when there is no autobuyer controller or it has none to give, so
    // callers must check it.
    BaseAutoBuyerSO* payer = AutoBuyerModelExtensions::GetBaseAutoBuyerSO(ItemController::AutoBuyerToSpend());
    if (payer == nullptr) {
        const AutoBuyerController* autobuyers = AutoBuyerController::Instance();
        payer = autobuyers != nullptr ? autobuyers->GetOne() : nullptr;
    }
    // A reference, so the assignment below changes the record itself. A saved id that still names
    // an autobuyer is left alone. Because of this, merely writing the cost line can alter the item
    // record.
    Guid& saved = ItemController::itemDataModel().SelectedAutoBuyer;
    if (payer != nullptr && AutoBuyerModelExtensions::GetBaseAutoBuyerSO(saved) == nullptr) saved = payer->GuidId();
    return payer;
}

}  // namespace

// The row templates start as the default looks, and both are public members that can be replaced
// before rows are spawned.
ItemPanel::ItemPanel()
    : runTimeItemLineItemPrefab(RunTimeItemLineItemPrefab::DefaultTemplate()),
      passiveItemLineItemPrefab(PassiveItemLineItemPrefab::DefaultTemplate()) {
    spawnedItems_.reserve(kSpawnedCapacity);
}

// ---------------------------------------------------------------------------
// Shown and hidden

void ItemPanel::OnEnable() {
    // Comes before the unlock check, so a locked panel also has its rows behind the cover.
    DrawList();
    ItemController* items = ItemController::Instance();
    // A missing controller is treated as locked.
    if (items != nullptr && items->IsUnlocked()) {
        // OnDisable has emptied the texts and cleared the clicks, so they are written and wired
        // anew at each showing.
        SetItemAutobuyerCost();
        WireButtons();
        SetText(halfPriceCost, TextController::GetGemCost(ItemController::HalfPriceCost));
        SetText(changeAutoCost, TextController::GetGemCost(ItemController::ChangeAutoGemCost));
        SetText(gemCost, TextController::GetGemCost(ItemController::GemCostToBuy));
        CheckCanBuyHalfPrice();
        CheckCanBuyChangeAuto();
        items->Unlock();
        if (blockingPanel != nullptr) blockingPanel->SetActive(false);
        return;
    }
    if (blockingPanel != nullptr) blockingPanel->SetActive(true);
    SetText(blockingPanelText, ItemTextController::GetUnlockText());
}

// Adds handlers without removing old ones first, so it relies on OnDisable having run since the
// last call. Wired twice, one tap would buy twice.
void ItemPanel::WireButtons() {
    const auto wire = [this](engine::Button* button, void (ItemPanel::*action)()) {
        if (button != nullptr) button->onClick.Add(this, action);
    };
    wire(buyItemWithAutobuyer, &ItemPanel::BuyNewItemWithAutobuyer);
    wire(halfPriceButton, &ItemPanel::BuyHalfPrice);
    wire(changeAutoButton, &ItemPanel::BuyChangeAuto);
    wire(buyItemWithGem, &ItemPanel::BuyNewItemWithGem);
}

// The counterpart of OnEnable. It also runs after a locked showing, when no button was wired, and
// the cover's text is emptied with the prices.
void ItemPanel::OnDisable() {
    for (engine::Button* button : {buyItemWithAutobuyer, halfPriceButton, changeAutoButton, buyItemWithGem}) {
        if (button != nullptr) ButtonExtensions::ClearClick(*button);
    }
    for (engine::Label* label : {changeAutoCost, halfPriceCost, autobuyerCost, gemCost, blockingPanelText}) {
        if (label != nullptr) TextExtensions::ClearText(*label);
    }
}

void ItemPanel::ClosePanel() { gameObject().SetActive(false); }

// ---------------------------------------------------------------------------
// The list

void ItemPanel::DrawList() {
    // Appends and never rebuilds, so it can be called after any draw. With rows for items A and B,
    // drawing a first C adds one row, while drawing a second A adds none, since A's id is already
    // in the set.
    const ItemController* items = ItemController::Instance();
    if (items == nullptr || spawnArea == nullptr) return;
    for (const auto& entry : items->itemSOs()) {
        BaseItemSO* item = entry.get();
        // An item not owned yet is skipped without being recorded, so a later call looks at it
        // again.
        if (item == nullptr || !item->HasItem() || spawnedItems_.contains(item->ItemId())) continue;
        switch (item->Attribute()) {
            case ItemAttribute::Passive:
            case ItemAttribute::AutobuyerPassive:
                // The attribute picks the row and the cast checks the class; if the two disagree,
                // no row is made.
                if (auto* passive = dynamic_cast<PassiveItemSO*>(item)) {
                    spawnedPrefabs.push_back(
                        &PoolExtensions::SpawnHere<PassiveItemLineItemPrefab>(passiveItemLineItemPrefab, *spawnArea)
                             .Setup(passive));
                }
                break;
            case ItemAttribute::RunTime:
            case ItemAttribute::AutobuyerRunTime:
                if (RunTimeItemSO* cyclic = AsCyclicItem(item)) {
                    spawnedPrefabs.push_back(
                        &PoolExtensions::SpawnHere<RunTimeItemLineItemPrefab>(runTimeItemLineItemPrefab, *spawnArea)
                             .Setup(cyclic));
                }
                break;
            case ItemAttribute::NONE: break;
        }
        // Recorded even when no row was made, for NONE or a failed cast, so such an item is not
        // tried again by this panel.
        spawnedItems_.insert(item->ItemId());
    }
}

// ---------------------------------------------------------------------------
// Costs and offers

void ItemPanel::SetItemAutobuyerCost() {
    // Payer and price are both read afresh, because a draw, the half price or a change of
    // autobuyer can alter them.
    const BaseAutoBuyerSO* payer = PayingAutoBuyer();
    if (payer == nullptr) {
        // No autobuyer at all: nobody to name, and the draw refuses.
        SetText(autobuyerCost, {});
        return;
    }
    SetText(autobuyerCost, GameTextController::GetMinusAmountDescript(payer->AutoName(), ItemController::NextItemCost()));
}

void ItemPanel::CheckCanBuyHalfPrice() {
    // The button goes dead while a bought half price waits to be used, and comes back once a draw
    // with levels has spent it.
    if (halfPriceButton != nullptr) halfPriceButton->SetInteractable(!ItemController::HalfPriceBought());
}

void ItemPanel::CheckCanBuyChangeAuto() {
    if (changeAutoButton != nullptr) changeAutoButton->SetInteractable(!ItemController::ChangeAutoBought());
}

// ---------------------------------------------------------------------------
// Purchases. A draw chimes through the grant's own event; the two offers
// raise none, so they chime here.

void ItemPanel::BuyNewItemWithAutobuyer() {
    // The click returns without waiting for the outcome; AfterDraw carries on when the draw has
    // its answer.
    if (ItemController* items = ItemController::Instance()) AfterDraw(items->SpendAutobuyerOnItem(), true);
}

void ItemPanel::BuyNewItemWithGem() {
    if (ItemController* items = ItemController::Instance()) AfterDraw(items->SpendGemOnItem(), false);
}

engine::Task<> ItemPanel::AfterDraw(engine::Task<bool> draw, bool paidWithLevels) {
    // Taken before the wait, because the panel can be destroyed while the draw is pending and the
    // coroutine does not keep it alive.
    const std::weak_ptr<void> alive = lifetime();
    const bool bought = co_await draw;
    // No member may be touched between the wait and this test. A refused draw leaves the panel as
    // it was.
    if (!bought || alive.expired()) co_return;
    // This covers the first copy of an item; for a further copy, the existing row rewrites its own
    // count on the quantity event.
    DrawList();
    SetItemAutobuyerCost();
    if (paidWithLevels) {
        // A draw with levels spends both offers.
        CheckCanBuyHalfPrice();
        CheckCanBuyChangeAuto();
    }
}

void ItemPanel::BuyHalfPrice() {
    ItemController* items = ItemController::Instance();
    // The service decides and reports back, so a refusal plays no sound and changes no text.
    if (items == nullptr || !items->BuyHalfPrice()) return;
    GameSounds::Play(SoundEffect::Purchase);
    SetItemAutobuyerCost();
    CheckCanBuyHalfPrice();
}

void ItemPanel::BuyChangeAuto() {
    ItemController* items = ItemController::Instance();
    if (items == nullptr || !items->BuyChangeAutoBuyer()) return;
    GameSounds::Play(SoundEffect::Purchase);
    // The new payer has another name, so the cost line has to be rewritten even if the number
    // stays the same.
    SetItemAutobuyerCost();
    CheckCanBuyChangeAuto();
}

// ---------------------------------------------------------------------------
// Look

namespace {

// What each purchase button is for, over its price.
constexpr std::string_view kDrawWithLevelsCaption = "Draw with levels";
constexpr std::string_view kDrawWithGemsCaption = "Draw with gems";
constexpr std::string_view kHalfPriceCaption = "Half price";
constexpr std::string_view kChangeAutoCaption = "Change autobuyer";

// A faint caption over a button whose own caption is its price.
engine::Button& PriceButton(engine::GameObject& row, const char* name, std::string_view caption,
                            look::ButtonStyle style, engine::Label*& price) {
    // The button starts blank. Its caption label goes back through `price`, so that the panel can
    // write the cost there later, while the button itself is the return value.
    engine::GameObject& cell = look::Column(name, row, 2.0f, {}, false);
    look::Size(cell, 0.0f, -1.0f, 1.0f, -1.0f);
    look::Text(cell, "Caption", caption, look::kCaptionSize, engine::TextAnchor::MiddleCenter, look::kFaintText);
    engine::Button& button = look::TextButton(cell, "Button", "", style);
    price = look::CaptionOf(button);
    return button;
}

}  // namespace

ItemPanel& ItemPanel::Build(engine::GameObject& panelArea) {
    engine::GameObject& root = look::PanelRoot("ItemPanel", panelArea);
    // The component sits on the root, so ClosePanel, which deactivates its own object, hides the
    // cards, the list and the cover together.
    auto& panel = root.AddComponent<ItemPanel>();
    panel.selectedItemDetails = &SelectedItemDetailsPrefab::Build(root);

    engine::GameObject& buy = look::Card("Purchases", root);
    engine::GameObject& draws = look::Row("Draws", buy);
    panel.buyItemWithAutobuyer = &PriceButton(draws, "BuyItemWithAutobuyer", kDrawWithLevelsCaption,
                                              look::ButtonStyle::Primary, panel.autobuyerCost);
    panel.buyItemWithGem =
        &PriceButton(draws, "BuyItemWithGem", kDrawWithGemsCaption, look::ButtonStyle::Primary, panel.gemCost);
    engine::GameObject& offers = look::Row("Offers", buy);
    panel.halfPriceButton =
        &PriceButton(offers, "HalfPrice", kHalfPriceCaption, look::ButtonStyle::Secondary, panel.halfPriceCost);
    panel.changeAutoButton =
        &PriceButton(offers, "ChangeAuto", kChangeAutoCaption, look::ButtonStyle::Secondary, panel.changeAutoCost);

    const look::ScrollList list = look::ScrollColumn("Items", root);
    // Rows go under the scrolled content and not under the list's outer object. DrawList does
    // nothing while this is null.
    panel.spawnArea = &list.content->transform();

    // The cover lies over the whole panel, out of its column, and takes
    // every tap; the rows show faintly through it.
    engine::GameObject& cover = look::Fill("BlockingPanel", root);
    cover.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    engine::Color shade = look::kBackground;
    // At 0.9 a tenth of what lies behind still shows.
    shade.a = 0.9f;
    engine::AddImage(cover, shade);
    engine::GameObject& textArea = look::Fill("Text", cover, 40.0f);
    engine::Label& why = engine::AddLabel(textArea, "", look::kHeadingSize, look::kText, engine::TextAnchor::MiddleCenter);
    why.SetWordWrap(true);
    // OnEnable switches the cover on and off through this pointer, so both states share one widget
    // tree.
    panel.blockingPanel = &cover;
    panel.blockingPanelText = &why;
    return panel;
}

}  // namespace game
