/*
 * Shows the name and the three automation buttons of the autobuyer picked in the list. The pick
 * event is its only input: a pick passes the autobuyer on to each button, and a null pick empties
 * the name and the buttons. It listens only while enabled, so a pick fired while it is disabled
 * does not reach it.
 */
#include "screens/upgrades/AutomateSelectedDetailsPrefab.h"

#include "engine/ui/Label.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/base/TextExtensions.h"
#include "game/events/EventsController.h"
#include "screens/look/Look.h"
#include "screens/upgrades/AutomationButtonPrefab.h"

#include <array>

namespace game {

// The three button types are returned as pointers to their common base, so one loop can set up or
// empty them all. An entry is null as long as its field is.
std::array<AutomationButtonPrefab*, 3> AutomateSelectedDetailsPrefab::Buttons() const {
    return {autobuyLevelButtonPrefab, autobuyPowerLevelButtonPrefab, autobuyGearLevelButtonPrefab};
}

void AutomateSelectedDetailsPrefab::OnEnable() {
    clicked_ = EventsController::AutoUpgradeSelectorLineItemClicked.Add(
        this, &AutomateSelectedDetailsPrefab::AutoUpgradeSelectorLineItemClicked);
}

void AutomateSelectedDetailsPrefab::OnDisable() { EventsController::AutoUpgradeSelectorLineItemClicked.Remove(clicked_); }

void AutomateSelectedDetailsPrefab::AutoUpgradeSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer) {
    const std::array<AutomationButtonPrefab*, 3> buttons = Buttons();
    // The upgrade panel fires a null pick when there is no controller or no first autobuyer, so
    // this is an ordinary case. Returning here keeps the code below free to dereference the
    // pointer.
    if (autoBuyer == nullptr) {
        if (autoName != nullptr) TextExtensions::ClearText(*autoName);
        for (AutomationButtonPrefab* button : buttons) {
            if (button != nullptr) button->ShowEmpty();
        }
        return;
    }
    if (autoName != nullptr) autoName->SetText(autoBuyer->autoName);
    for (AutomationButtonPrefab* button : buttons) {
        if (button != nullptr) button->Setup(*autoBuyer);
    }
}

AutomateSelectedDetailsPrefab& AutomateSelectedDetailsPrefab::Build(engine::GameObject& parent) {
    engine::GameObject& card = look::Card("AutomateSelectedDetailsPrefab", parent);
    auto& details = card.AddComponent<AutomateSelectedDetailsPrefab>();
    details.autoName = &look::Text(card, "AutoName", "", look::kHeadingSize);
    details.autoName->SetBold(true);
    details.autobuyLevelButtonPrefab = &AutobuyLevelButtonPrefab::Build(card);
    details.autobuyPowerLevelButtonPrefab = &AutobuyPowerLevelButtonPrefab::Build(card);
    // The fields are filled before the loop that follows, which calls ShowEmpty without a null
    // check.
    details.autobuyGearLevelButtonPrefab = &AutobuyGearLevelButtonPrefab::Build(card);
    // Until the first pick nothing is selected.
    for (AutomationButtonPrefab* button : details.Buttons()) button->ShowEmpty();
    return details;
}

}  // namespace game
