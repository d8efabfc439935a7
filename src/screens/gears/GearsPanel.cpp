/*
 * Lists a gear upgrade line for each registered autobuyer under a header with the gears earned per
 * second. Start spawns the lines once and gives them staggered refresh waits; the header follows
 * the gears-finished event while the panel is enabled.
 */
#include "screens/gears/GearsPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/base/PoolExtensions.h"
#include "game/events/EventsController.h"
#include "game/text/StatsTextController.h"
#include "screens/gears/GeneratorGearUpgradePrefab.h"
#include "screens/look/Look.h"

namespace game {

// Adds 0.05 to the wait and wraps to 0.1 once the result passes 0.25. So 0.1 leads to 0.15, while
// 0.25 would give 0.3 and starts again at 0.1.
float GearsPanel::NextRefreshTime(float wait) {
    const float next = wait + 0.05f;
    return next > 0.25f ? 0.1f : next;
}

void GearsPanel::Start() {
    AutoBuyerController* controller = AutoBuyerController::Instance();
    if (controller == nullptr) return;  // no economy in this scene: an empty list
    if (generatorSpawnArea == nullptr || !generatorGearUpgradePrefab) {
        engine::Log::Error("GearsPanel has no line template or spawn area");
        return;
    }
    lines_.reserve(controller->CombinedAutoBuyers().size());
    for (const auto& [id, autoBuyer] : controller->CombinedAutoBuyers()) {
        // An empty entry gets no line and does not advance the stagger.
        if (autoBuyer == nullptr) continue;
        auto& line =
            PoolExtensions::SpawnHere<GeneratorGearUpgradePrefab>(generatorGearUpgradePrefab, *generatorSpawnArea);
        // The line takes the current wait before it is advanced below, so the first one gets the
        // starting value.
        line.Setup(*autoBuyer, refreshTime);
        lines_.push_back(&line);
        // Staggered first waits spread the lines' price computations over
        // different frames.
        refreshTime = NextRefreshTime(refreshTime);
    }
}

void GearsPanel::OnEnable() {
    // Shows the present rate immediately; the event covers changes from here on.
    UpdateGearsEarnedPerSecond();
    gearsFinished_ = EventsController::UpdateGearsFinished.Add(this, &GearsPanel::UpdateGearsEarnedPerSecond);
}

void GearsPanel::OnDisable() {
    EventsController::UpdateGearsFinished.Remove(gearsFinished_);
    gearsFinished_ = {};
}

void GearsPanel::UpdateGearsEarnedPerSecond() {
    if (gearsGenerated != nullptr) gearsGenerated->SetText(StatsTextController::GetGearsGeneratedPerSecond());
}

GearsPanel& GearsPanel::Build(engine::GameObject& panelArea) {
    using namespace look;
    engine::GameObject& root = PanelRoot("GearsPanel", panelArea);
    auto& panel = root.AddComponent<GearsPanel>();

    engine::GameObject& header = Card("Header", root, kInsetColor);
    panel.gearsGenerated = &Value(header, "GearsGenerated", "", kHeadingSize, engine::TextAnchor::MiddleCenter);

    ScrollList list = ScrollColumn("GearLines", root);
    // Both this and the template must be set before Start, which otherwise logs an error and
    // spawns nothing.
    panel.generatorSpawnArea = &list.content->transform();
    panel.generatorGearUpgradePrefab = GeneratorGearUpgradePrefab::DefaultTemplate();
    return panel;
}

}  // namespace game
