#pragma once

// PrestigePanel: one of the six main panels. It shows the time shards and
// prestige items held and the prestige button with what a prestige would
// pay now, and lists the prestige upgrades for sale: gear production,
// gear-upgrade prices, then one autobuyer's prestige power per row in the
// order of the autobuyer registry.
//
//   PrestigePanel& prestige = PrestigePanel::Build(*layout.panelArea);
//   prestige.gameObject().SetActive(false);   // the footer shows it on its tab
//
// The rows are spawned when the panel is first shown and live with the
// scene. The prestige button follows the run every frame: it can be pressed
// only while the tick stock is above the requirement, and the click checks
// that again, since ticks can be spent after the button was last updated.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace game {

class PrestigeUpgradeRow;

class PrestigePanel : public engine::Component {
public:
    engine::Label* currentTimeShards = nullptr;
    engine::Label* prestigeNowButtonText = nullptr;
    engine::Label* prestigeItemText = nullptr;
    engine::Button* prestigeNowButton = nullptr;
    engine::PoolTemplate prestigeAutoBuyerUpgradePrefab;
    engine::PoolTemplate prestigeGearUpgradePrefab;
    engine::PoolTemplate prestigeGearCostUpgradePrefab;
    engine::Transform* prestigeSpawnArea = nullptr;

    // The panel, its content and its component, under the panel area.
    static PrestigePanel& Build(engine::GameObject& panelArea);

    // The click. Refused (false, nothing changes) unless prestige is open
    // at this very moment.
    bool PrestigeNow();

    // The rows spawned at the first start, in list order.
    const std::vector<PrestigeUpgradeRow*>& Rows() const { return rows_; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateShards();
    void UpdatePrestigeButton();
    void Click() { PrestigeNow(); }

    engine::Subscription shardsSubscription_;
    std::vector<PrestigeUpgradeRow*> rows_;
};

}  // namespace game
