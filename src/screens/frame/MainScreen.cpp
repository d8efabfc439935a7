/*
 * Assembles the main scene's interface: popup and item looks first, then the layout, and into its
 * areas the header, the footer and the six panels. The panels share one area, which works because
 * the footer shows one at a time.
 */
#include "screens/frame/MainScreen.h"

#include "engine/core/GameObject.h"
#include "screens/frame/FooterPrefab.h"
#include "screens/frame/HeaderPrefab.h"
#include "screens/frame/MainTimePanel.h"
#include "screens/gears/GearsPanel.h"
#include "screens/items/ItemPanel.h"
#include "screens/items/ItemScreens.h"
#include "screens/look/Look.h"
#include "screens/popups/PopupScreens.h"
#include "screens/prestige/PrestigePanel.h"
#include "screens/prestige/StatsPanel.h"
#include "screens/upgrades/UpgradePanel.h"

namespace game {

MainScreenParts BuildMainScreen(engine::Scene&) {
    // The popups the core spawns by itself take the screens' look.
    InstallPopupScreens();
    InstallItemScreens();

    look::ScreenLayout layout = look::MakeScreenLayout();
    MainScreenParts parts;
    parts.header = &HeaderPrefab::Build(*layout.header);
    FooterPrefab& footer = FooterPrefab::Build(*layout.footer);
    // The footer is built before the panels exist, so its pointers are filled in here. A new tab
    // needs its panel assigned here too.
    footer.mainTimePanel = &MainTimePanel::Build(*layout.panelArea);
    footer.prestigePanel = &PrestigePanel::Build(*layout.panelArea);
    footer.gearsPanel = &GearsPanel::Build(*layout.panelArea);
    footer.itemPanel = &ItemPanel::Build(*layout.panelArea);
    footer.statsPanel = &StatsPanel::Build(*layout.panelArea);
    footer.upgradePanel = &UpgradePanel::Build(*layout.panelArea);
    // The panels are not returned separately; callers reach them through the footer.
    parts.footer = &footer;
    return parts;
}

}  // namespace game
