#pragma once

// AutoDetailsPrefab: the main time panel's card of the selected autobuyer:
// what it produces, what the player's share of a purchase costs of each
// holding, how many levels production could buy per second, its multi and
// power effects, and the offers of levels, power and multi, the buy-share
// button and the enhance button.
//
// It follows the selector lines' clicks while enabled; at its first start it
// shows the saved selection (or the first tick-generating autobuyer).
//
//   AutoDetailsPrefab::Build(column);   // a card at the end of `column`

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/pool/Pool.h"
#include "numbers/BigDouble.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;
class BuyAutobuyerButtonPrefab;
class BuyAutobuyerBuyAmountButtonPrefab;
class MultiUpgradeButtonPrefab;
class PowerUpgradeButtonPrefab;

class AutoDetailsPrefab : public engine::Component {
public:
    using BigDouble = numbers::BigDouble;

    engine::Label* autoName = nullptr;
    engine::Label* parentProduction = nullptr;
    engine::Label* singleProduction = nullptr;
    engine::Label* totalProduction = nullptr;
    engine::Label* buyPerSecond = nullptr;
    engine::Label* mutliFormula = nullptr;
    engine::Label* powerFormula = nullptr;
    engine::Label* autobuyerUpgradeCostTitle = nullptr;
    engine::Label* autobuyerUpgradeCostOne = nullptr;
    engine::Label* autobuyerUpgradeCostTwo = nullptr;
    engine::Label* autobuyerUpgradeCostThree = nullptr;
    engine::Button* enhanceButton = nullptr;
    const engine::PoolTemplate* enhancementPrefab = nullptr;
    BuyAutobuyerButtonPrefab* buyAutobuyerButtonPrefab = nullptr;
    PowerUpgradeButtonPrefab* powerUpgradeButtonPrefab = nullptr;
    MultiUpgradeButtonPrefab* productionUpgradeButtonPrefab = nullptr;
    BuyAutobuyerBuyAmountButtonPrefab* buyAmountButtonPrefab = nullptr;
    BaseAutoBuyerSO* baseAutoBuyer = nullptr;

    // Values of the last refresh, kept for the card only.
    BigDouble howManyCanBuy = BigDouble::dZero;
    BigDouble amountPerLevel = BigDouble::dZero;
    BigDouble tickCost = BigDouble::dZero;
    BigDouble gearCost = BigDouble::dZero;
    BigDouble childCost = BigDouble::dZero;
    BigDouble buyPerSecondTick = BigDouble::dZero;
    BigDouble buyPerSecondGear = BigDouble::dZero;
    BigDouble buyPerSecondChild = BigDouble::dZero;
    BigDouble buyPerSecondTotal = BigDouble::dZero;
    std::string produces;
    float refreshTimeLeft = 0.05f;
    float refreshTime = 0.05f;

    // Shows `autoBuyer` everywhere on the card; nullptr empties it.
    void OnAutoSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer);
    void UpdateTriggeredText();
    void UpdateMultiEffect();
    void UpdatePowerEffect();
    // The enhance button: the selected autobuyer's enhancement popup.
    void OpenEnhancements();

    // Adds the card at the end of `parent` (a column).
    static AutoDetailsPrefab& Build(engine::GameObject& parent);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ClearRefreshedLines();
    void ShowNothing();
    void SetupButtons(BaseAutoBuyerSO* autoBuyer);

    engine::Subscription clickedSubscription_;
    engine::Subscription multiSubscription_;
    engine::Subscription powerSubscription_;
};

}  // namespace game
