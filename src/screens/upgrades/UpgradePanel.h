#pragma once

// UpgradePanel: the footer's upgrade tab. Its exchange turns enhancement
// orbs' price (prestige items and ticks) into an orb, and orbs, gears and
// ticks into gems; its automation half lists the autobuyers and shows the
// picked one's automation buttons. Every scene starts with the first
// tick-generating autobuyer picked; the pick is not saved.
//
// The exchange buttons are never made non-interactable: an exchange the
// player cannot pay for is refused, a refusal sound plays, and nothing on
// the panel changes.
//
//   UpgradePanel& upgrade = UpgradePanel::Build(*layout.panelArea);
//   upgrade.gameObject().SetActive(false);   // the footer shows it later

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace game {

class AutomateSelectedDetailsPrefab;

class UpgradePanel : public engine::Component {
public:
    engine::Label* exchangeExplain = nullptr;
    // The orb exchange: its price in prestige items and ticks, and its gain.
    engine::Label* enhancementPrestigeItemCost = nullptr;
    engine::Label* enhancementTimeCost = nullptr;
    engine::Label* enhancementBuyButtonGained = nullptr;
    engine::Button* enhancementBuyButton = nullptr;
    // The gem exchange: its price in orbs, gears and ticks, and its gain.
    engine::Label* gemEnhancementCost = nullptr;
    engine::Label* gemGearCost = nullptr;
    engine::Label* gemTimeCost = nullptr;
    engine::Label* gemBuyButtonGained = nullptr;
    engine::Button* gemBuyButton = nullptr;

    engine::PoolTemplate autoUpgradeSelectorLineItemPrefab;
    // Where the automation lines are spawned.
    engine::Transform* autoSpawnArea = nullptr;
    AutomateSelectedDetailsPrefab* automateSelectedDetails = nullptr;

    // The panel in the panel area: the exchange card, the automation
    // details and the scrolling list of automation lines.
    static UpgradePanel& Build(engine::GameObject& panelArea);

    void SetupEnhancementOrbText();
    void SetupGemText();
    void BuyEnhancementOrb();
    void BuyGem();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One exchange: on success the offer's next prices, and either way a
    // sound saying what happened.
    void Exchange(bool (*buy)(), void (UpgradePanel::*showPrices)());
};

}  // namespace game
