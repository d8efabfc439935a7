#pragma once

// GearsPanel: the gears tab of the main screen. It reads how many gears are
// made per second and lists one gear-upgrade line per autobuyer, made when
// the panel is first shown and kept for the rest of the scene.
//
//   GearsPanel& gears = GearsPanel::Build(*layout.panelArea);
//   gears.gameObject().SetActive(false);   // the footer shows it on its tab

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

#include <vector>

namespace engine {
class Label;
class Transform;
}  // namespace engine

namespace game {

class GeneratorGearUpgradePrefab;

class GearsPanel : public engine::Component {
public:
    engine::Label* gearsGenerated = nullptr;
    engine::PoolTemplate generatorGearUpgradePrefab;
    engine::Transform* generatorSpawnArea = nullptr;
    // The first wait handed to the next line spawned.
    float refreshTime = 0.1f;

    // The panel in the main screen's panel area: the gears made per second
    // over a scrolling column of gear-upgrade lines.
    static GearsPanel& Build(engine::GameObject& panelArea);

    void UpdateGearsEarnedPerSecond();

    // The lines spawned, in autobuyer order.
    const std::vector<GeneratorGearUpgradePrefab*>& Lines() const { return lines_; }

    // The first wait after `wait`: 0.05 s on, back to 0.1 s past 0.25 s.
    // Single precision, in which 0.1 and three steps make exactly 0.25.
    static float NextRefreshTime(float wait);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<GeneratorGearUpgradePrefab*> lines_;
    engine::Subscription gearsFinished_;
};

}  // namespace game
