#pragma once

// The three automation buttons of the selected autobuyer: automatic level,
// power-level and gear-upgrade purchases, each bought with enhancement orbs,
// switched on and off with a toggle, and showing how far its timer has run.
// They behave alike; an AutomationMember names the autobuyer operations one
// of them reads and calls.
//
//   auto& button = AutobuyLevelButtonPrefab::Build(card);
//   button.Setup(autoBuyer);       // on every selection
//   button.ShowEmpty();            // nothing selected

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "numbers/BigDouble.h"

#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

// What differs between the three buttons: their texts and the autobuyer's
// operations for one automation.
struct AutomationMember {
    using Number = numbers::BigDouble (BaseAutoBuyerSO::*)() const;

    const char* objectName;
    std::string_view title;
    std::string_view description;
    Number level;
    Number effect;
    Number nextEffect;
    Number price;
    bool (BaseAutoBuyerSO::*isMaxLevel)() const;
    bool (BaseAutoBuyerSO::*buy)();
    void (BaseAutoBuyerSO::*toggle)(bool);
    bool (BaseAutoBuyerSO::*isEnabled)() const;
    Number timeToBuyOne;
    float (BaseAutoBuyerSO::*timeLeftPercent)() const;
};

class AutomationButtonPrefab : public engine::Component {
public:
    // A timer this short would only flicker: the fill stays full.
    static constexpr double kSteadyFillBelowSeconds = 0.2;

    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    // Purchases per minute now and after the next level.
    engine::Label* rateIncrease = nullptr;
    engine::Label* buyPrice = nullptr;
    engine::Button* buyButton = nullptr;
    // The automation on or off.
    engine::Toggle* isEnabled = nullptr;
    // 0 to 1: how far the automation's timer has run.
    engine::Image* amountDone = nullptr;
    BaseAutoBuyerSO* baseAutoBuyerSO = nullptr;

    const AutomationMember& member() const { return member_; }

    // Binds the button to `autoBuyer` and shows its saved switch, without
    // raising the toggle's change: setting up never writes the switch.
    void Setup(BaseAutoBuyerSO& autoBuyer);
    // Nothing selected: no price, no rate, nothing to buy or switch.
    void ShowEmpty();

    // At the maximum: "Max", the current effect alone, nothing to buy, and
    // false. Below it changes nothing and answers true.
    bool CheckIsMax();
    void UpdateText();
    void CheckCanAfford();
    // The fill for the bound autobuyer: 0 without a level, full when a
    // purchase comes every few frames, else the timer's progress.
    float Progress() const;

    void BuyUpgrade();
    void ToggleEnabled(bool state);

    // The button's widgets, laid out in its card.
    static void BuildInto(engine::GameObject& card, AutomationButtonPrefab& button);

protected:
    explicit AutomationButtonPrefab(const AutomationMember& member) : member_(member) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void UpdateOrbs();

    const AutomationMember& member_;
    engine::Subscription orbsSubscription_;
};

class AutobuyLevelButtonPrefab : public AutomationButtonPrefab {
public:
    static const AutomationMember kMember;
    AutobuyLevelButtonPrefab() : AutomationButtonPrefab(kMember) {}
    static AutobuyLevelButtonPrefab& Build(engine::GameObject& parent);
};

class AutobuyPowerLevelButtonPrefab : public AutomationButtonPrefab {
public:
    static const AutomationMember kMember;
    AutobuyPowerLevelButtonPrefab() : AutomationButtonPrefab(kMember) {}
    static AutobuyPowerLevelButtonPrefab& Build(engine::GameObject& parent);
};

class AutobuyGearLevelButtonPrefab : public AutomationButtonPrefab {
public:
    static const AutomationMember kMember;
    AutobuyGearLevelButtonPrefab() : AutomationButtonPrefab(kMember) {}
    static AutobuyGearLevelButtonPrefab& Build(engine::GameObject& parent);
};

}  // namespace game
