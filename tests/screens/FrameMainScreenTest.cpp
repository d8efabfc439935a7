// The main screen's frame: the footer's tabs over the six panels, and the
// main time panel with its time left and its autobuyer lines.

#include "ScreensFixture.h"

#include "engine/ui/Image.h"
#include "game/prestige/PrestigeController.h"
#include "screens/autobuyers/AutoSelectorLineItemPrefab.h"
#include "screens/frame/DateInfoPrefab.h"
#include "screens/frame/FooterPrefab.h"
#include "screens/frame/MainScreen.h"
#include "screens/frame/MainTimePanel.h"
#include "screens/gears/GearsPanel.h"
#include "screens/items/ItemPanel.h"
#include "screens/prestige/PrestigePanel.h"
#include "screens/prestige/StatsPanel.h"
#include "screens/upgrades/UpgradePanel.h"

#include <array>

namespace ticks::test {
namespace {

using numbers::BigDouble;

class FrameMainScreen : public ScreensFixture {
protected:
    void Start() {
        BuildInScene([this](engine::Scene& scene) { parts = game::BuildMainScreen(scene); });
        StartEconomy();
        StepFrames(1);
    }

    std::array<engine::GameObject*, 6> Panels() const {
        const game::FooterPrefab& f = *parts.footer;
        return {&f.mainTimePanel->gameObject(), &f.prestigePanel->gameObject(), &f.gearsPanel->gameObject(),
                &f.itemPanel->gameObject(),     &f.statsPanel->gameObject(),    &f.upgradePanel->gameObject()};
    }
    std::array<engine::Button*, 6> Tabs() const {
        const game::FooterPrefab& f = *parts.footer;
        return {f.mainPanelButton, f.prestigeButton, f.gearsButton, f.itemButton, f.statsButton, f.upgradeButton};
    }

    game::MainScreenParts parts;
};

TEST_F(FrameMainScreen, EachTabShowsExactlyItsPanelAndIsMarked) {
    Start();
    const auto shown = [this] {
        std::array<bool, 6> on{};
        for (std::size_t i = 0; i < 6; ++i) on[i] = Panels()[i]->activeSelf();
        return on;
    };
    EXPECT_EQ(shown(), (std::array<bool, 6>{true, false, false, false, false, false})) << "the main time panel at start";

    // In an order that comes back to tabs already seen, and presses the
    // shown tab again.
    for (const std::size_t tab : {3u, 3u, 1u, 5u, 2u, 4u, 0u, 5u}) {
        Click(*Tabs()[tab]);
        StepFrames(1);
        std::array<bool, 6> expected{};
        expected[tab] = true;
        EXPECT_EQ(shown(), expected) << "after tab " << tab;
        for (std::size_t i = 0; i < 6; ++i) {
            const engine::Color color = Tabs()[i]->image()->color();
            EXPECT_EQ(color == game::look::kTabShownColor, i == tab) << "tab " << i << " after tab " << tab;
        }
    }
}

// Zero time left shows the zero duration, as a negative one does; a time
// left shows as it stands and follows the stock from frame to frame.
TEST_F(FrameMainScreen, TheTimeLeftFollowsTheStock) {
    Start();
    game::DateInfoPrefab& info = *parts.footer->mainTimePanel->maxAccumulatedTime;
    const BigDouble requirement = game::PrestigeController::TicksRequiredForPrestige();
    const struct {
        BigDouble ticks;
        const char* text;
    } cases[] = {
        {requirement.Subtract(BigDouble(9e8)), "00:01:30:000"},
        {requirement, "00:00:00:000"},
        {requirement.Add(BigDouble(5e7)), "00:00:00:000"},
        {requirement.Subtract(BigDouble(1e4)), "00:00:00:001"},
    };
    for (const auto& c : cases) {
        game::SaveGameController::ResourcesModel().Ticks = c.ticks;
        StepFrames(1);
        EXPECT_EQ(info.time->text(), c.text);
    }
}

// One line per autobuyer, tick-generating first, each group in list order.
TEST_F(FrameMainScreen, TheMainTimePanelListsEveryAutobuyerInRegistryOrder) {
    Start();
    engine::GameObject& area = parts.footer->mainTimePanel->autoSelectorLineItemSpawnArea->gameObject();
    std::vector<const game::BaseAutoBuyerSO*> order;
    for (engine::GameObject* child : area.children()) {
        order.push_back(child->GetComponent<game::AutoSelectorLineItemPrefab>()->baseAutoBuyer);
    }
    EXPECT_EQ(order, (std::vector<const game::BaseAutoBuyerSO*>{A, B, C}));
}

}  // namespace
}  // namespace ticks::test
