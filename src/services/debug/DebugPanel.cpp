/*
 * Connects the panel's buttons to grants made through the game's controllers. OnEnable checks the
 * debug mode, wires the buttons, adds the registered extra entries and writes the captions;
 * OnDisable undoes the wiring and resets the amounts for the next opening. The grants read shared
 * amount fields that IncreaseAmount raises, so captions and grants agree only if SetText follows
 * each change. Extra entries live in a process-wide list, apart from any panel instance.
 */
#include "services/debug/DebugPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/currency/GemController.h"
#include "game/events/EventsController.h"
#include "game/frame/GameController.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/prestige/PrestigeItemController.h"
#include "game/text/GameTextController.h"
#include "game/ticks/TicksController.h"
#include "numbers/clock/TimeController.h"
#include "screens/look/Look.h"
#include "services/debug/DebugController.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

using numbers::BigDouble;

namespace {

void SetLabel(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(std::string(text));
}

// Null when there is no controller as well as when the controller has no autobuyer to return, so
// callers need one check for both.
BaseAutoBuyerSO* LastAutoBuyer() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    return controller != nullptr ? controller->GetLast() : nullptr;
}

std::vector<DebugEntry>& ExtraEntries() {
    static std::vector<DebugEntry> entries;
    return entries;
}

BaseAutoBuyerSO* FirstAutoBuyer() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    return controller != nullptr ? controller->GetOne() : nullptr;
}

}  // namespace

void DebugPanel::AddEntry(DebugEntry entry) {
    std::vector<DebugEntry>& entries = ExtraEntries();
    for (DebugEntry& existing : entries) {
        if (existing.label == entry.label) {
            // Replacing in place keeps the entry's position; labels act as keys, so registering
            // the same tool twice does not add a second button.
            existing = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

const std::vector<DebugEntry>& DebugPanel::Entries() { return ExtraEntries(); }

void DebugPanel::ResetEntriesForTests() { ExtraEntries().clear(); }

void DebugPanel::ShowEntries() {
    const std::vector<DebugEntry>& entries = ExtraEntries();
    // The entries go in a row of their own under the panel's last row.
    engine::GameObject* lastRow = increaseAmountButton != nullptr ? increaseAmountButton->gameObject().parent() : nullptr;
    engine::GameObject* body = lastRow != nullptr ? lastRow->parent() : nullptr;
    if (body == nullptr) return;
    // Buttons are created only for the shortfall and reused on later openings. With two buttons
    // made and three entries registered, one more row is added.
    while (entryButtons_.size() < entries.size()) {
        engine::GameObject& row = look::Row("Entries", *body);
        entryButtons_.push_back(&look::TextButton(row, "Entry", "", look::ButtonStyle::Secondary));
    }
    for (std::size_t i = 0; i < entryButtons_.size(); ++i) {
        engine::Button& button = *entryButtons_[i];
        const bool shown = i < entries.size();
        // Each button has a row to itself, so switching off the parent hides a surplus button
        // together with its row. This happens when the list has shrunk since an earlier opening.
        button.gameObject().parent()->SetActive(shown);
        if (!shown) continue;
        button.gameObject().SetName(entries[i].label);
        if (engine::Label* caption = look::CaptionOf(button)) caption->SetText(entries[i].label);
        // The closure takes a copy of the action, because the list can be changed or cleared while
        // the panel is open.
        std::function<void()> action = entries[i].action;
        button.onClick.Add(
            [this, action] {
                Close();
                if (action) action();
            },
            lifetime());
    }
}

void DebugPanel::OnEnable() {
    // Checked before the base class and the wiring run, so with the mode off no grant is ever
    // connected.
    if (!DebugController::DebugEnabled()) {
        // Despawning from inside its own enable step is left to the end of
        // the frame.
        PoolExtensions::Despawn(*this, 0.0);
        return;
    }
    UIPanel::OnEnable();
    const auto wire = [this](engine::Button* button, void (DebugPanel::*grant)()) {
        if (button != nullptr) button->onClick.Add(this, grant);
    };
    wire(addGearsButton, &DebugPanel::AddGears);
    wire(addTimeButton, &DebugPanel::AddTime);
    wire(addTimeShardsButton, &DebugPanel::AddTimeShards);
    wire(addGemsButton, &DebugPanel::AddGems);
    wire(zeroCostItems, &DebugPanel::ZeroCostItems);
    wire(addOrbs, &DebugPanel::AddOrbs);
    wire(addPrestige, &DebugPanel::AddPrestige);
    wire(increaseAmountButton, &DebugPanel::IncreaseAmount);
    wire(addLastAutobuyer, &DebugPanel::AddLastAutobuyer);
    wire(timeSkipButton, &DebugPanel::SkipTime);
    // The entries attach their handlers anew on each opening, which relies on OnDisable having
    // cleared the previous ones.
    ShowEntries();
    CheckZeroCostEnabled();
    SetText();
}

void DebugPanel::OnDisable() {
    UIPanel::OnDisable();
    for (engine::Button* button : {increaseAmountButton, addTimeButton, addGearsButton, addTimeShardsButton,
                                   addGemsButton, zeroCostItems, addOrbs, addPrestige, addLastAutobuyer,
                                   timeSkipButton}) {
        // OnEnable adds every handler again, so those of this opening are removed here; left in
        // place, they would pile up on a reused panel.
        if (button != nullptr) button->onClick.Clear();
    }
    for (engine::Button* button : entryButtons_) button->onClick.Clear();
    for (engine::Label* label : {addTimeText, addGearsText, addTimeShardsText, addGemsText}) SetLabel(label, {});
    // Resetting on close is enough for the next opening, as the first one starts from the field
    // initialisers. Those and ResetAmounts must hold the same values.
    ResetAmounts();
}

void DebugPanel::Update() {
    if (timeSkipButton == nullptr) return;
    GameController* controller = GameController::Instance();
    // Follows the game's state every frame, so the button is blocked during a fast-forward and
    // whenever there is no controller to run one.
    timeSkipButton->SetInteractable(controller != nullptr && !controller->IsFastForwarding());
}

void DebugPanel::ResetAmounts() {
    increaseAmount = increase;
    increasePow = kStartPow;
    orbsToGive = 1.0;
    timesIncreased = 1.0;
    gemToGive = kStartGems;
    timeSkipAmount = kStartSkip;
}

// With orbsToGive at 1 this is 1,000 levels, at 2 it is 1,000,000.
BigDouble DebugPanel::FreeLevels() const { return BigDouble::pow(BigDouble(1000.0), orbsToGive); }

void DebugPanel::SetText() {
    SetLabel(addTimeText, GameTextController::GetPlusAmountDescrip(GameTextController::TimeSymbol, increaseAmount));
    SetLabel(addGearsText, GameTextController::GetPlusAmountDescrip(GameTextController::GearsSymbol, increaseAmount));
    SetLabel(addTimeShardsText,
             GameTextController::GetPlusAmountDescrip(GameTextController::TimeShardsSymbol, increaseAmount));
    SetLabel(addOrbsText,
             GameTextController::GetPlusAmountDescrip(GameTextController::EnhancementOrbsSymbol, orbsToGive));
    SetLabel(addPrestigeText,
             GameTextController::GetPlusAmountDescrip(GameTextController::PrestigeItemSymbol, orbsToGive));
    // No autobuyers (an empty economy): nothing to name, nothing to grant.
    if (const BaseAutoBuyerSO* last = LastAutoBuyer()) {
        SetLabel(addLastAutobuyerText, GameTextController::GetPlusAmountDescrip(last->autoName, FreeLevels()));
    } else {
        SetLabel(addLastAutobuyerText, {});
    }
    SetLabel(addGemsText, GameTextController::GetPlusAmountDescrip(GameTextController::GemsSymbol, gemToGive));
    SetLabel(timeSkipAmountText, GameTextController::GetPlusAmount(numbers::TimeController::GetTime(timeSkipAmount)));
}

void DebugPanel::CheckZeroCostEnabled() {
    // Nothing in this panel turns DebugModeOn off again, so once pressed the button stays disabled
    // on later openings too.
    if (zeroCostItems != nullptr) zeroCostItems->SetInteractable(!ItemController::DebugModeOn);
}

void DebugPanel::AddTime() {
    // The sum is tested before anything is added: a grant that would push the balance to infinity
    // is dropped whole. AddGears, AddTimeShards and AddGems follow the same rule.
    if (BigDouble::isInfinity(TicksController::CurrentTicks() + increaseAmount)) return;
    TicksController::AddTicks(increaseAmount);
}

void DebugPanel::AddGears() {
    if (BigDouble::isInfinity(GearsController::CurrentGears() + increaseAmount)) return;
    GearsController::AddGears(increaseAmount);
}

void DebugPanel::AddTimeShards() {
    if (BigDouble::isInfinity(PrestigeController::CurrentTimeShards() + increaseAmount)) return;
    PrestigeController::AddTimeShards(increaseAmount);
    // Announced after the grant, so that listeners read the new balance; AddGems keeps the same
    // order.
    PrestigeEventController::FireUpdateShards();
}

void DebugPanel::AddGems() {
    if (std::isinf(GemController::CurrentGems() + gemToGive)) return;
    GemController::AddGems(gemToGive);
    EventsController::FireUpdateGems();
}

void DebugPanel::AddOrbs() { EnhancementOrbsController::AddOrb(orbsToGive); }

void DebugPanel::AddPrestige() { PrestigeItemController::AddPrestigeItem(orbsToGive); }

void DebugPanel::AddLastAutobuyer() {
    if (BaseAutoBuyerSO* last = LastAutoBuyer()) last->FreeUpgrade(FreeLevels());
}

void DebugPanel::ZeroCostItems() {
    ItemController::DebugModeOn = true;
    // Gives the first autobuyer one free level along with the mode; with no autobuyer only the
    // mode changes.
    if (BaseAutoBuyerSO* first = FirstAutoBuyer()) first->FreeUpgrade(BigDouble(1.0));
    CheckZeroCostEnabled();
}

void DebugPanel::SkipTime() {
    if (GameController* controller = GameController::Instance()) controller->StartFastForward(timeSkipAmount);
}

void DebugPanel::IncreaseAmount() {
    // The counter starts at 1, so the first press works with 2: gems become 25, the amount grows
    // by 10000^1.5 to 1,010,000, orbs go to 2 and the skip to 600 s.
    timesIncreased += 1.0;
    // First true on the ninth press, when the counter reaches 10. The exponent doubles from 5.5 to
    // 11 before it is used below, and orbs go from 9 to 18, then to 19 with the usual step.
    if (std::fmod(timesIncreased, 10.0) == 0.0) {
        increasePow *= BigDouble(2.0);
        orbsToGive *= BigDouble(2.0);
    }
    // Computed afresh from the counter rather than accumulated, giving 25, 125, 625 and so on.
    gemToGive = std::ceil(std::pow(5.0, timesIncreased));
    increaseAmount += BigDouble::pow(increase, increasePow);
    // Raised only after its use above, so the new exponent takes effect with the next press.
    increasePow += BigDouble(0.5);
    orbsToGive += BigDouble(1.0);
    timeSkipAmount *= static_cast<float>(timesIncreased);
    // The factor grows with each press: 300 s becomes 600, 1,800, 7,200 and 36,000, and the fifth
    // press would give 216,000 but is held at 86,400.
    if (timeSkipAmount > kMaxSkip) timeSkipAmount = kMaxSkip;
    SetText();
}

} // namespace game
