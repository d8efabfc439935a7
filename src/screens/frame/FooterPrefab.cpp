/*
 * Switches between the game's main panels, keeping one shown and its tab highlighted. Build
 * creates the bar and its buttons but leaves the panel pointers to be set from outside, before
 * Start wires the clicks and opens the main time panel. The Open methods all lead to Show, which
 * does the switching. Tabs, panels and open methods are matched purely by position, in the order
 * of the Tab values.
 */
#include "screens/frame/FooterPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/ButtonExtensions.h"
#include "screens/frame/MainTimePanel.h"
#include "screens/gears/GearsPanel.h"
#include "screens/items/ItemPanel.h"
#include "screens/look/Look.h"
#include "screens/prestige/PrestigePanel.h"
#include "screens/prestige/StatsPanel.h"
#include "screens/upgrades/UpgradePanel.h"

namespace game {

// The order must match Panels(), the opens array in Start and the Tab values, because Show uses
// one index for all of them. Swapping two entries here would highlight one tab while another's
// panel opens.
std::array<engine::Button*, FooterPrefab::kTabCount> FooterPrefab::Tabs() const {
    return {mainPanelButton, prestigeButton, gearsButton, itemButton, statsButton, upgradeButton};
}

std::array<engine::Component*, FooterPrefab::kTabCount> FooterPrefab::Panels() const {
    return {mainTimePanel, prestigePanel, gearsPanel, itemPanel, statsPanel, upgradePanel};
}

void FooterPrefab::Start() {
    const auto tabs = Tabs();
    const std::array<void (FooterPrefab::*)(), kTabCount> opens = {
        &FooterPrefab::OpenMainTimePanel, &FooterPrefab::OpenPrestigePanel, &FooterPrefab::OpenGearsPanel,
        &FooterPrefab::OpenItemPanel,     &FooterPrefab::OpenStatsPanel,    &FooterPrefab::OpenUpgradePanel};
    for (int i = 0; i < kTabCount; ++i) {
        // The method pointer is copied into the handler, since the opens array is local and gone
        // by the time of a click.
        if (tabs[i] != nullptr) ButtonExtensions::SetClick(*tabs[i], [this, open = opens[i]] { (this->*open)(); });
    }
    // Sets the starting state: whatever panels were active before, the others are hidden and the
    // main tab gets its colour.
    OpenMainTimePanel();
}

// The handlers hold a pointer to this footer, so they are removed before it goes away.
void FooterPrefab::OnDestroy() {
    for (engine::Button* tab : Tabs()) {
        if (tab != nullptr) ButtonExtensions::ClearClick(*tab);
    }
}

void FooterPrefab::OpenMainTimePanel() { Show(kMain); }
void FooterPrefab::OpenPrestigePanel() { Show(kPrestige); }
void FooterPrefab::OpenGearsPanel() { Show(kGears); }
void FooterPrefab::OpenItemPanel() { Show(kItems); }
void FooterPrefab::OpenStatsPanel() { Show(kStats); }
void FooterPrefab::OpenUpgradePanel() { Show(kUpgrades); }

// For kGears, the five other panels are switched off, the gears panel is switched on, and then the
// tabs are recoloured. Opening the tab that is already shown does not switch its panel off and on
// again, because the first loop skips it.
void FooterPrefab::Show(Tab shown) {
    const auto tabs = Tabs();
    const auto panels = Panels();
    // Hide first, then show: the shown panel's enable step sees the others
    // already gone.
    for (int i = 0; i < kTabCount; ++i) {
        if (i != shown && panels[i] != nullptr) panels[i]->gameObject().SetActive(false);
    }
    // A missing panel is passed over, yet its tab is still coloured as shown and the other panels
    // are still hidden.
    if (panels[shown] != nullptr) panels[shown]->gameObject().SetActive(true);
    for (int i = 0; i < kTabCount; ++i) {
        if (tabs[i] == nullptr) continue;
        if (engine::Image* image = tabs[i]->image()) image->SetColor(i == shown ? look::kTabShownColor : look::kTabColor);
    }
}

FooterPrefab& FooterPrefab::Build(engine::GameObject& slot) {
    engine::GameObject& bar = look::Fill("FooterPrefab", slot);
    engine::AddImage(bar, look::kBarColor);
    engine::GameObject& row = look::Row("Tabs", bar, 4.0f, {6, 6, 6, 8});
    engine::RectTransform& rt = engine::RectOf(row);
    // Anchors at opposite corners with zero offsets stretch the row over the whole bar, so it
    // follows the bar's size.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({0.0f, 0.0f});
    rt.SetOffsetMax({0.0f, 0.0f});

    auto& footer = bar.AddComponent<FooterPrefab>();
    const auto tab = [&row](const char* name, const char* caption) -> engine::Button* {
        engine::Button& button =
            look::TextButton(row, name, caption, look::ButtonStyle::Tab, -1.0f, -1.0f, look::kSmallSize);
        // A tab's name shrinks to fit rather than break inside a word.
        if (engine::Label* label = look::CaptionOf(button)) label->SetWordWrap(false);
        return &button;
    };
    // The sprite tag followed by a line break puts an icon above the word.
    footer.mainPanelButton = tab("MainTab", "<sprite=10>\nTime");
    footer.prestigeButton = tab("PrestigeTab", "<sprite=11>\nPrestige");
    footer.gearsButton = tab("GearsTab", "<sprite=5>\nGears");
    footer.itemButton = tab("ItemsTab", "<sprite=1>\nItems");
    footer.statsButton = tab("StatsTab", "<sprite=2>\nStats");
    footer.upgradeButton = tab("UpgradesTab", "<sprite=4>\nUpgrades");
    return footer;
}

}  // namespace game
