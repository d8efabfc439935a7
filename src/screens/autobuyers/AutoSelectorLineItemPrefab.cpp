/*
 * Shows one autobuyer as a selectable row whose visibility, level text and highlight follow game
 * events. Setup binds the row and starts listening for level purchases, a subscription that
 * outlives hiding so that a locked row can reveal itself. The click wiring and the selection
 * subscription instead live only between OnEnable and OnDisable. A click is broadcast, and the
 * enabled rows compare the sender's autobuyer with their own to set or drop their highlight.
 * OnDespawn breaks the binding, so a pooled row does nothing until the next Setup.
 */
#include "screens/autobuyers/AutoSelectorLineItemPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/TextExtensions.h"
#include "game/events/EventsController.h"
#include "game/save/SaveGameController.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "screens/autobuyers/AutobuyerWidgets.h"
#include "screens/look/Look.h"

namespace game {

void AutoSelectorLineItemPrefab::Setup(BaseAutoBuyerSO& autoBuyer) {
    // A line taken again from the pool starts afresh for its new autobuyer.
    StopWatchingUnlock();
    // Must be cleared before CheckUnlocked runs below: a true left over from the previous
    // autobuyer would pass its test and show a row whose new autobuyer is still locked.
    isUnlocked = false;
    ShowSelected(false);
    baseAutoBuyer = &autoBuyer;
    if (autoName != nullptr) autoName->SetText(autoBuyer.autoName);
    // Kept while the line is hidden: a purchase elsewhere may unlock it.
    unlockSubscription_ =
        EventsController::AutobuyerLevelBought.Add(this, &AutoSelectorLineItemPrefab::CheckUnlocked);
    CheckUnlocked();
    UpdateQty();
}

// Works as a one-way latch. While isUnlocked is false the autobuyer is asked; once it has answered
// yes, a later no changes nothing, because the hide branch needs both to be false. Only Setup and
// ForgetBinding reset the latch. It runs on level purchases of any autobuyer, not just this one,
// hence the question on each call.
void AutoSelectorLineItemPrefab::CheckUnlocked() {
    if (baseAutoBuyer == nullptr) return;
    if (!baseAutoBuyer->Unlocked() && !isUnlocked) {
        gameObject().SetActive(false);
        return;
    }
    isUnlocked = true;
    gameObject().SetActive(true);
}

void AutoSelectorLineItemPrefab::UpdateQty() {
    if (baseAutoBuyer == nullptr || qty == nullptr) return;
    // The level is floored for display only, so 12.7 reads as 12 and the stored level keeps its
    // fraction.
    qty->SetText(numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(baseAutoBuyer->CurrentLevel().floor()));
}

void AutoSelectorLineItemPrefab::SelectThis() {
    if (baseAutoBuyer == nullptr) return;
    // Enabled rows, this one included, react through OnAutoSelectorLineItemClicked: the others
    // find a different autobuyer and drop their highlight. The ShowSelected call after it marks
    // this row even if its own handler did not run. What goes into the save is the autobuyer's id.
    EventsController::FireAutoSelectorLineItemClicked(baseAutoBuyer);
    ShowSelected(true);
    SaveGameController::SetLastSelectedAutobuyer(baseAutoBuyer->GuidId());
}

// Runs for the clicked row and its neighbours alike, so one event both sets the new highlight and
// removes the old one. A null selection is ignored and leaves the highlight as it was.
void AutoSelectorLineItemPrefab::OnAutoSelectorLineItemClicked(BaseAutoBuyerSO* selected) {
    if (selected == nullptr || baseAutoBuyer == nullptr) return;
    ShowSelected(baseAutoBuyer->Equals(selected));
}

// The selected line cannot be clicked again; the marker tells it apart from
// a line that is merely out of reach.
void AutoSelectorLineItemPrefab::ShowSelected(bool selected) {
    if (button != nullptr) {
        if (selected)
            ButtonExtensions::SetDisabled(*button);
        else
            ButtonExtensions::SetEnabled(*button);
    }
    if (selectedMarker != nullptr) selectedMarker->SetActive(selected);
}

void AutoSelectorLineItemPrefab::StopWatchingUnlock() {
    // Several paths may call this in a row, for example OnDespawn and then OnDestroy. The empty
    // test and the reset below make the second call do nothing.
    if (!unlockSubscription_.empty()) EventsController::AutobuyerLevelBought.Remove(unlockSubscription_);
    unlockSubscription_ = {};
}

void AutoSelectorLineItemPrefab::OnEnable() {
    clickedSubscription_ = EventsController::AutoSelectorLineItemClicked.Add(
        this, &AutoSelectorLineItemPrefab::OnAutoSelectorLineItemClicked);
    if (button != nullptr) ButtonExtensions::SetClick(*button, [this] { SelectThis(); });
    // OnDisable emptied the label, so a row that is shown again writes its level at once. Before
    // the first Setup there is no autobuyer and the label stays blank.
    if (baseAutoBuyer != nullptr) UpdateQty();
}

// Undoes OnEnable but leaves unlockSubscription_ in place on purpose: CheckUnlocked hides a locked
// row through this very path, and the row must still hear the purchase that unlocks it.
void AutoSelectorLineItemPrefab::OnDisable() {
    EventsController::AutoSelectorLineItemClicked.Remove(clickedSubscription_);
    clickedSubscription_ = {};
    if (qty != nullptr) TextExtensions::ClearText(*qty);
    if (button != nullptr) ButtonExtensions::ClearClick(*button);
}

// Back in the pool: a line waiting there must not be shown again by a
// purchase, nor read an autobuyer that may be gone.
void AutoSelectorLineItemPrefab::OnDespawn() { ForgetBinding(); }

void AutoSelectorLineItemPrefab::ForgetBinding() {
    StopWatchingUnlock();
    baseAutoBuyer = nullptr;
    isUnlocked = false;
}

// Covers a row destroyed without going back to the pool first; its subscription holds a pointer to
// this object.
void AutoSelectorLineItemPrefab::OnDestroy() { StopWatchingUnlock(); }

// The level is polled each frame, so the label follows changes that come without a purchase event.
void AutoSelectorLineItemPrefab::Update() { UpdateQty(); }

const engine::PoolTemplate& AutoSelectorLineItemPrefab::DefaultTemplate() {
    // Built on the first call and then shared, which gives all callers the same template object.
    // The lambda makes a new row under the parent it is given.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make(
        "AutoSelectorLineItemPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            constexpr float kLineHeight = 64.0f;
            engine::Button& button = look::TextButton(*parent, "AutoSelectorLineItemPrefab", "",
                                                      look::ButtonStyle::Plain, -1.0f, kLineHeight);
            engine::GameObject& object = button.gameObject();
            button.image()->SetColor(look::kCardColor);
            // Pairs with ShowSelected, which disables the selected row's button: disabled has to
            // look picked here, not greyed out.
            look::DrawPickedWhenDisabled(button);

            engine::GameObject& row = autobuyers::FilledRow("Row", object, 10.0f, 8.0f, 10.0f);
            engine::GameObject& marker = engine::GameObject::CreateUI("SelectedMarker", &row);
            // The marker lies inside the button, so it takes no raycasts and leaves clicks to the
            // row.
            engine::AddImage(marker, look::kAccent, "round").SetRaycastTarget(false);
            look::Size(marker, 6.0f, -1.0f);
            marker.SetActive(false);
            engine::Label& name = look::Value(row, "AutoName", "", look::kHeadingSize);
            name.SetBold(true);
            engine::Label& level = look::Value(row, "Qty", "", look::kBodySize, engine::TextAnchor::MiddleRight,
                                               look::kAccent);
            look::Size(level.gameObject(), 150.0f, -1.0f);

            auto& line = object.AddComponent<AutoSelectorLineItemPrefab>();
            line.autoName = &name;
            line.qty = &level;
            line.button = &button;
            line.selectedMarker = &marker;
            return object;
        });
    return tmpl;
}

}  // namespace game
