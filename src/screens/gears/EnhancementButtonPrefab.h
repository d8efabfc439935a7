#pragma once

// The four enhancement buttons of the enhancement popup. They behave alike
// and differ only in which enhancement of the autobuyer they read and buy:
// EnhancementButtonPrefab does the work from a table row, and each button is
// a class of its own that picks its row.
//
// While bound (Setup until the popup closes) a button shows the level now and
// after the purchase, the price in orbs, and can be pressed when the orbs
// cover the price. At its maximum level it reads "Max" and stays
// non-interactable, orbs or not.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "numbers/BigDouble.h"

#include <string_view>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class BaseAutoBuyerSO;

// What one enhancement button reads and calls on its autobuyer.
struct EnhancementMember {
    using Number = numbers::BigDouble (BaseAutoBuyerSO::*)() const;
    std::string_view title;
    std::string_view description;
    Number level;
    Number price;
    Number nextLevelEffect;
    // Null: the enhancement has no maximum.
    bool (BaseAutoBuyerSO::*isMaxLevel)() const;
    bool (BaseAutoBuyerSO::*buy)();
};

class EnhancementButtonPrefab : public engine::Component {
public:
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    engine::Label* rateIncrease = nullptr;
    engine::Label* buyPrice = nullptr;
    engine::Button* buyButton = nullptr;
    BaseAutoBuyerSO* _baseAutoBuyerSO = nullptr;

    explicit EnhancementButtonPrefab(const EnhancementMember& member) : member_(member) {}

    void Setup(BaseAutoBuyerSO& autoBuyer);
    void UpdateText();
    void CheckCanAfford();
    void BuyUpgrade();

    const EnhancementMember& member() const { return member_; }

    // Builds the button's card under `parent` and returns the component.
    template <class T>
    static T& Make(engine::GameObject& parent, const char* name);

protected:
    void Start() override;
    void OnDisable() override;

private:
    static engine::GameObject& NewCard(engine::GameObject& parent, const char* name);
    static void Build(EnhancementButtonPrefab& button, engine::GameObject& card);
    bool IsMaxLevel() const;
    void UpdateOrbs();
    void Unbind();

    const EnhancementMember& member_;
    engine::Subscription click_;
    engine::Subscription orbs_;
};

// The four buttons: each is the one behaviour bound to its own table row.
template <const EnhancementMember& Member>
class EnhancementButtonOf : public EnhancementButtonPrefab {
public:
    EnhancementButtonOf() : EnhancementButtonPrefab(Member) {}
};

extern const EnhancementMember kBaseRateMember;
extern const EnhancementMember kGearUpgradeMember;
extern const EnhancementMember kPowerCostMember;
extern const EnhancementMember kCostCostMember;

using BaseRateButtonPrefab = EnhancementButtonOf<kBaseRateMember>;
using GearUpgradeButtonPrefab = EnhancementButtonOf<kGearUpgradeMember>;
using PowerCostButtonPrefab = EnhancementButtonOf<kPowerCostMember>;
using CostCostButtonPrefab = EnhancementButtonOf<kCostCostMember>;

template <class T>
T& EnhancementButtonPrefab::Make(engine::GameObject& parent, const char* name) {
    engine::GameObject& card = NewCard(parent, name);
    T& button = card.AddComponent<T>();
    Build(button, card);
    return button;
}

}  // namespace game
