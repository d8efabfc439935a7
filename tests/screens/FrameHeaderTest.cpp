// The main screen's header: the three resources and its two buttons.

#include "ScreensFixture.h"

#include "engine/pool/Pool.h"
#include "game/currency/GemController.h"
#include "game/events/EventsController.h"
#include "screens/frame/DateInfoPrefab.h"
#include "screens/frame/HeaderPrefab.h"

namespace ticks::test {
namespace {

class FrameHeader : public ScreensFixture {
protected:
    void StartWithHeader(const engine::PoolTemplate* settings = nullptr) {
        BuildInScene([this, settings](engine::Scene&) {
            game::look::ScreenLayout layout = game::look::MakeScreenLayout();
            header = &game::HeaderPrefab::Build(*layout.header);
            header->settingsPrefab = settings;
        });
        StartEconomy();
    }
    game::HeaderPrefab* header = nullptr;
};

TEST_F(FrameHeader, ShowsTicksAndGearsFlooredAndGemsAsTheyAre) {
    StartWithHeader();
    SetWallets(12.9, 3.7);
    StepFrames(1);
    EXPECT_EQ(header->milisecondsEarned->text(), "12 <sprite=10>");
    EXPECT_EQ(header->gearsEarned->text(), "3 <sprite=5>");
    EXPECT_EQ(header->gemsOwned->text(), "100 <sprite=6>") << "a new record starts with 100 gems";
}

// The gem label follows the gem event at once; a change while the header is
// hidden shows when it is shown again, read afresh.
TEST_F(FrameHeader, GemsFollowTheEventAndAreReadAfreshOnShow) {
    StartWithHeader();
    game::GemController::AddGems(40);
    EXPECT_EQ(header->gemsOwned->text(), "140 <sprite=6>");

    header->gameObject().SetActive(false);
    game::GemController::AddGems(2);
    game::EventsController::FireUpdateGems();
    header->gameObject().SetActive(true);
    EXPECT_EQ(header->gemsOwned->text(), "142 <sprite=6>");
}

// Without a window to open a button is not shown; with one, a click opens
// it under the popup area, and a second click while it is open opens no
// second window.
TEST_F(FrameHeader, ButtonsOpenTheirWindowOnce) {
    StartWithHeader();
    EXPECT_FALSE(header->settingsButton->gameObject().activeSelf());
    EXPECT_FALSE(header->leaderboardButton->gameObject().activeSelf());

    static const engine::PoolTemplate window = engine::PoolTemplate::Make(
        "Window", [](engine::GameObject* parent) -> engine::GameObject& { return engine::GameObject::CreateUI("Window", parent); });
    int setups = 0;
    header->settingsPrefab = &window;
    header->setupSettingsWindow = [&setups](engine::GameObject&) { ++setups; };
    header->gameObject().SetActive(false);
    header->gameObject().SetActive(true);
    ASSERT_TRUE(header->settingsButton->gameObject().activeSelf());
    Click(*header->settingsButton);
    Click(*header->settingsButton);
    EXPECT_EQ(setups, 2);
    engine::Transform* safeArea = game::PoolExtensions::PopupSafeArea();
    ASSERT_NE(safeArea, nullptr);
    int windows = 0;
    for (engine::GameObject* child : safeArea->gameObject().children()) windows += child->name() == "Window";
    EXPECT_EQ(windows, 1);
}

TEST_F(FrameHeader, DateInfoWritesTheRecordAndClearsWhenHidden) {
    game::DateInfoPrefab* info = nullptr;
    BuildInScene([&info](engine::Scene&) {
        game::look::ScreenLayout layout = game::look::MakeScreenLayout();
        info = &game::DateInfoPrefab::Build(*layout.panelArea, "Info", "Caption");
    });
    StartEconomy();
    using numbers::ResultBigDoubleDateTimeExtensions;
    info->UpdateTime(ResultBigDoubleDateTimeExtensions::GetResultDate(numbers::BigDouble::dZero, true), true);
    EXPECT_EQ(info->time->text(), "00:00:00:000");
    // 90 s of displayed time is 9e8 ticks.
    info->UpdateTime(ResultBigDoubleDateTimeExtensions::GetResultDate(numbers::BigDouble(9e8), true), false);
    EXPECT_EQ(info->time->text(), "00:01:30:000");
    info->gameObject().SetActive(false);
    EXPECT_EQ(info->time->text(), "");
}

}  // namespace
}  // namespace ticks::test
