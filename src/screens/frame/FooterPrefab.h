#pragma once

// FooterPrefab: the six tabs at the bottom of the main screen. Each shows
// its panel and hides the other five; the shown tab is marked.

#include "engine/core/Component.h"

#include <array>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class MainTimePanel;
class PrestigePanel;
class GearsPanel;
class ItemPanel;
class StatsPanel;
class UpgradePanel;

class FooterPrefab : public engine::Component {
public:
    engine::Button* mainPanelButton = nullptr;
    engine::Button* prestigeButton = nullptr;
    engine::Button* gearsButton = nullptr;
    engine::Button* itemButton = nullptr;
    engine::Button* statsButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    MainTimePanel* mainTimePanel = nullptr;
    PrestigePanel* prestigePanel = nullptr;
    GearsPanel* gearsPanel = nullptr;
    ItemPanel* itemPanel = nullptr;
    StatsPanel* statsPanel = nullptr;
    UpgradePanel* upgradePanel = nullptr;

    void OpenMainTimePanel();
    void OpenPrestigePanel();
    void OpenGearsPanel();
    void OpenItemPanel();
    void OpenStatsPanel();
    void OpenUpgradePanel();

    // The tab bar, filling `slot`; the panels are set afterwards.
    static FooterPrefab& Build(engine::GameObject& slot);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    enum Tab { kMain, kPrestige, kGears, kItems, kStats, kUpgrades, kTabCount };
    void Show(Tab tab);
    std::array<engine::Button*, kTabCount> Tabs() const;
    std::array<engine::Component*, kTabCount> Panels() const;
};

}  // namespace game
