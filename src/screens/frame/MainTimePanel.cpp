/*
 * Fills the starting panel: Start spawns one selector line per autobuyer, and from then on the
 * remaining time until prestige is the part that changes. Update polls that time and redraws
 * through SetTime when it differs from the last value seen.
 */
#include "screens/frame/MainTimePanel.h"

#include "engine/core/GameObject.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/base/PoolExtensions.h"
#include "game/prestige/PrestigeController.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"
#include "screens/autobuyers/AutoDetailsPrefab.h"
#include "screens/autobuyers/AutoSelectorLineItemPrefab.h"
#include "screens/frame/DateInfoPrefab.h"
#include "screens/look/Look.h"

namespace game {

// The lines are spawned once, in Start, so hiding and showing the panel does not duplicate them.
// Without an economy, a template or a spawn area the list stays empty, but the time is still
// drawn.
void MainTimePanel::Start() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    if (controller != nullptr && autoSelectorLineItemPrefab != nullptr && autoSelectorLineItemSpawnArea != nullptr) {
        const auto spawn = [this](BaseAutoBuyerSO& autoBuyer) {
            PoolExtensions::SpawnHere<AutoSelectorLineItemPrefab>(*autoSelectorLineItemPrefab,
                                                                  *autoSelectorLineItemSpawnArea)
                .Setup(autoBuyer);
        };
        // The registry holds the tick-generating autobuyers first, then the
        // ones that make autobuyers, each in its list's order.
        for (const auto& entry : controller->CombinedAutoBuyers()) {
            if (entry.second != nullptr) spawn(*entry.second);
        }
    }
    SetTime();
}

// Redraws at once on showing, without waiting for Update to notice a change.
void MainTimePanel::OnEnable() { SetTime(); }

void MainTimePanel::Update() {
    const numbers::BigDouble left = PrestigeController::TimeLeftToUnlockPrestige();
    // Skips the date conversion and label work on frames where the time has not moved.
    if (previousTime.has_value() && *previousTime == left) return;
    previousTime = left;
    SetTime();
}

void MainTimePanel::SetTime() {
    if (maxAccumulatedTime == nullptr) return;
    const numbers::BigDouble left = PrestigeController::TimeLeftToUnlockPrestige();
    // Zero or less means prestige is within reach. The display is then held at zero with the flag
    // set to true: a remainder of -5 shows the date for 0, not a negative time.
    if (left > numbers::BigDouble::dZero) {
        maxAccumulatedTime->UpdateTime(numbers::ResultBigDoubleDateTimeExtensions::GetResultDate(left, true), false);
    } else {
        maxAccumulatedTime->UpdateTime(
            numbers::ResultBigDoubleDateTimeExtensions::GetResultDate(numbers::BigDouble::dZero, true), true);
    }
}

MainTimePanel& MainTimePanel::Build(engine::GameObject& panelArea) {
    engine::GameObject& root = look::PanelRoot("MainTimePanel", panelArea);
    auto& panel = root.AddComponent<MainTimePanel>();
    panel.maxAccumulatedTime = &DateInfoPrefab::Build(root, "MaxAccumulatedTime", "Time left until prestige");
    AutoDetailsPrefab::Build(root);
    look::ScrollList lines = look::ScrollColumn("AutoSelectorLines", root, 6.0f);
    panel.autoSelectorLineItemPrefab = &AutoSelectorLineItemPrefab::DefaultTemplate();
    // Start spawns into the list's content, not its outer frame, so the lines scroll.
    panel.autoSelectorLineItemSpawnArea = &lines.content->transform();
    return panel;
}

}  // namespace game
