// A new player's first run, through the widgets alone: the main scene as the
// game builds it, a raised time scale, and a player who clicks what a player
// would (the first-run popups away, the lines, the buy, power, multi and gear
// buttons that are live, then the prestige tab and its button) until the
// first prestige and the first level of the next run. No call goes into the
// economy: a button the player needs that is missing, hidden or never
// becomes live fails the test.

#include "ScreensFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/prestige/PrestigeController.h"
#include "screens/autobuyers/AutoDetailsPrefab.h"
#include "screens/autobuyers/AutoSelectorLineItemPrefab.h"
#include "screens/autobuyers/BuyAutobuyerButtonPrefab.h"
#include "screens/autobuyers/UpgradeButtonPrefabs.h"
#include "screens/frame/FooterPrefab.h"
#include "screens/frame/MainScreen.h"
#include "screens/gears/GeneratorGearUpgradePrefab.h"
#include "screens/prestige/PrestigePanel.h"

#include "game/content/GameContent.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace ticks::test {
namespace {

class PlayThroughBase : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildInScene([](engine::Scene& scene) { game::BuildMainScreen(scene); });
    }

    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> found;
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
            if (!o.activeSelf()) return;
            if (T* c = o.GetComponent<T>()) found.push_back(c);
            for (engine::GameObject* child : o.children()) walk(*child);
        };
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) walk(*root);
        return found;
    }
    template <class T>
    static T& One() {
        std::vector<T*> all = Live<T>();
        if (all.size() != 1) throw std::runtime_error("expected one shown widget of the kind, found " +
                                                      std::to_string(all.size()));
        return *all.front();
    }

    static bool Usable(const engine::Button* button) {
        return button != nullptr && button->gameObject().activeInHierarchy() && button->IsInteractable();
    }
    static bool Press(engine::Button* button) {
        if (!Usable(button)) return false;
        button->Press();
        return true;
    }

    // What a player does on the main time panel in one look at it: from the
    // top of the chain down, pick a line and buy what is live for it.
    void ShopOnTheTimePanel() {
        Press(One<game::FooterPrefab>().mainPanelButton);
        std::vector<game::AutoSelectorLineItemPrefab*> lines = Live<game::AutoSelectorLineItemPrefab>();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!(*it)->gameObject().activeInHierarchy()) continue;
            Press((*it)->button);
            StepFrames(1);
            auto& details = One<game::AutoDetailsPrefab>();
            while (Press(details.powerUpgradeButtonPrefab->buyButton)) StepFrames(1);
            while (Press(details.productionUpgradeButtonPrefab->buyButton)) StepFrames(1);
            if (Press(details.buyAutobuyerButtonPrefab->buyButton)) ++levelsBought;
            StepFrames(1);
        }
    }

    void ShopOnTheGearsPanel() {
        Press(One<game::FooterPrefab>().gearsButton);
        StepFrames(2);
        for (game::GeneratorGearUpgradePrefab* line : Live<game::GeneratorGearUpgradePrefab>()) {
            if (Press(line->buyButton)) ++gearUpgradesBought;
        }
    }

    // Closes whatever the first start opened, with its close buttons.
    void CloseFirstRunPopups() {
        for (int i = 0; i < 4; ++i) {
            engine::Transform* safeArea = game::PoolExtensions::PopupSafeArea();
            ASSERT_NE(safeArea, nullptr);
            engine::Button* close = nullptr;
            for (engine::GameObject* popup : safeArea->gameObject().children()) {
                if (!popup->activeSelf()) continue;
                if (engine::GameObject* found = FindNamed(*popup, "CloseButton")) {
                    close = found->GetComponent<engine::Button>();
                }
            }
            if (close == nullptr) break;
            Click(*close);
            StepFrames(1);
        }
    }

    // Looks at the panels until the prestige button is live, then presses it;
    // false when it never was.
    bool PlayToThePrestige(int looks, int gearsEvery) {
        engine::Time::Instance().SetTimeScale(timeScale);
        for (int look = 0; look < looks; ++look) {
            ShopOnTheTimePanel();
            if (look % gearsEvery == 0) ShopOnTheGearsPanel();
            Press(One<game::FooterPrefab>().prestigeButton);
            StepFrames(1);
            auto& panel = One<game::PrestigePanel>();
            if (Usable(panel.prestigeNowButton)) {
                Click(*panel.prestigeNowButton);
                return true;
            }
            StepFrames(10, 0.1);
        }
        return false;
    }

    void PlayFromANewRecord();

    double timeScale = 20.0;
    int levelsBought = 0;
    int gearUpgradesBought = 0;
};

// A new player's record, the first-run popups closed, the first run played
// to its prestige, and the first level of the next run bought.
void PlayThroughBase::PlayFromANewRecord() {
    game::SaveFileModel record = NewRecord();
    record.ShowBetaNotice = true;  // as a new player has it
    game::SaveGameController::SetSaveFile(record);
    StartEconomy();
    StepFrames(2);
    CloseFirstRunPopups();

    ASSERT_TRUE(PlayToThePrestige(20000, 5)) << "the prestige button never became live; levels bought "
                                             << levelsBought << ", gear upgrades " << gearUpgradesBought;
    EXPECT_GT(levelsBought, 5);
    EXPECT_GT(gearUpgradesBought, 0) << "the gears panel never offered an upgrade";

    // Through the transition scene and into the next run.
    for (int i = 0; i < 600 && ActiveScene() != game::SceneController::mainGameScene; ++i) StepFrames(1);
    StepFrames(600, 0.1);
    ASSERT_EQ(ActiveScene(), game::SceneController::mainGameScene);
    EXPECT_EQ(game::SaveGameController::PrestigeModel().TimesPrestiged, numbers::BigDouble(1.0));
    engine::Time::Instance().SetTimeScale(timeScale);
    levelsBought = 0;
    for (int look = 0; look < 300 && levelsBought == 0; ++look) {
        ShopOnTheTimePanel();
        StepFrames(5, 0.1);
    }
    EXPECT_GT(levelsBought, 0) << "no level could be bought after the prestige";
}

class PlayThrough : public PlayThroughBase {};

TEST_F(PlayThrough, FromANewRecordToTheFirstLevelAfterThePrestige) { PlayFromANewRecord(); }

// The same player on the game's own data, its whole first run at a raised
// time scale.
class ShippedPlayThrough : public PlayThroughBase {
protected:
    void SetUp() override {
        PlayThroughBase::SetUp();
        const char* source = std::getenv("TICKS_SOURCE_DIR");
        if (source == nullptr) GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
        content_ = std::make_unique<game::GameContent>(game::GameContent::Load(std::filesystem::path(source) / "content"));
        data = content_->economy;
        timeScale = 40.0;
    }
    std::unique_ptr<game::GameContent> content_;
};

TEST_F(ShippedPlayThrough, FromANewRecordToTheFirstLevelAfterThePrestige) { PlayFromANewRecord(); }

}  // namespace
}  // namespace ticks::test
