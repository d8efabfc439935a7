#pragma once

// AutomateSelectedDetailsPrefab: the automation of the autobuyer picked in
// the upgrade panel's list: its name and its three automation buttons. It
// sits in the upgrade panel and is enabled with it, so it hears the panel's
// first pick.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <array>

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

class AutobuyGearLevelButtonPrefab;
class AutobuyLevelButtonPrefab;
class AutobuyPowerLevelButtonPrefab;
class AutomationButtonPrefab;
class BaseAutoBuyerSO;

class AutomateSelectedDetailsPrefab : public engine::Component {
public:
    engine::Label* autoName = nullptr;
    AutobuyLevelButtonPrefab* autobuyLevelButtonPrefab = nullptr;
    AutobuyPowerLevelButtonPrefab* autobuyPowerLevelButtonPrefab = nullptr;
    AutobuyGearLevelButtonPrefab* autobuyGearLevelButtonPrefab = nullptr;

    // The details card with its three buttons, under `parent`.
    static AutomateSelectedDetailsPrefab& Build(engine::GameObject& parent);

    // Level, power, gear: the order they are set up in.
    std::array<AutomationButtonPrefab*, 3> Buttons() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // No autobuyer: the empty details.
    void AutoUpgradeSelectorLineItemClicked(BaseAutoBuyerSO* autoBuyer);

    engine::Subscription clicked_;
};

}  // namespace game
