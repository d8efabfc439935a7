#pragma once

// StatsPanel: one of the six main panels, labels only. Grouped cards under
// their symbols: time (ticks held, the requirement, what the next prestige
// adds to it), time shards (held and their rules), gears (held and their
// production), enhancement orbs and prestige items.
//
//   StatsPanel& stats = StatsPanel::Build(*layout.panelArea);
//
// The stocks of ticks, shards and gears follow every frame, the gear rates
// every finished gear update; every other line is written when the panel is
// shown and stays as it was while it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class StatsPanel : public engine::Component {
public:
    engine::Label* timeSymbol = nullptr;
    engine::Label* timeShardSymbol = nullptr;
    engine::Label* gearSymbol = nullptr;
    engine::Label* enhancementSymbol = nullptr;
    engine::Label* prestigeItemSymbol = nullptr;

    engine::Label* currentTime = nullptr;
    engine::Label* maxTime = nullptr;
    engine::Label* nextPrestigeTime = nullptr;
    engine::Label* currentTimeShards = nullptr;
    engine::Label* timeShardPerGearUpgrade = nullptr;
    engine::Label* timeShardIncrease = nullptr;
    engine::Label* timeShardGearBonus = nullptr;
    engine::Label* timeShardCurrentGearBonus = nullptr;
    engine::Label* currentGears = nullptr;
    engine::Label* gearsPerSecond = nullptr;
    engine::Label* gearsFromTimeShards = nullptr;
    engine::Label* currentEnhancement = nullptr;
    engine::Label* currentPrestigeItem = nullptr;
    engine::Label* prestigeItemPerPrestige = nullptr;

    // The panel, its content and its component, under the panel area.
    static StatsPanel& Build(engine::GameObject& panelArea);

    void SetStaticText();
    void SetUpdateText();
    void UpdateGearsText();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Subscription gearsSubscription_;
};

}  // namespace game
