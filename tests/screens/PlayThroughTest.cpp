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

#include <functional>
#include <vector>

namespace ticks::test {
namespace {

class PlayThrough : public ScreensFixture {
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

    int levelsBought = 0;
    int gearUpgradesBought = 0;
};

TEST_F(PlayThrough, FromANewRecordToTheFirstLevelAfterThePrestige) {
    game::SaveFileModel record = NewRecord();
    record.ShowBetaNotice = true;  // as a new player has it
    game::SaveGameController::SetSaveFile(record);
    StartEconomy();
    StepFrames(2);

    // The first-run popups go with their close buttons.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* safeArea = game::PoolExtensions::PopupSafeArea();
        ASSERT_NE(safeArea, nullptr);
        engine::Button* close = nullptr;
        for (engine::GameObject* popup : safeArea->gameObject().children()) {
            if (!popup->activeSelf()) continue;
            if (engine::GameObject* found = FindNamed(*popup, "CloseButton")) close = found->GetComponent<engine::Button>();
        }
        if (close == nullptr) break;
        Click(*close);
        StepFrames(1);
    }

    engine::Time::Instance().SetTimeScale(20.0);
    bool prestiged = false;
    for (int look = 0; look < 3000 && !prestiged; ++look) {
        ShopOnTheTimePanel();
        if (look % 5 == 0) ShopOnTheGearsPanel();
        Press(One<game::FooterPrefab>().prestigeButton);
        StepFrames(1);
        auto& panel = One<game::PrestigePanel>();
        if (Usable(panel.prestigeNowButton)) {
            Click(*panel.prestigeNowButton);
            prestiged = true;
        }
        StepFrames(10, 0.1);
    }
    ASSERT_TRUE(prestiged) << "the prestige button never became live; levels bought " << levelsBought
                           << ", gear upgrades " << gearUpgradesBought;
    EXPECT_GT(levelsBought, 5);
    EXPECT_GT(gearUpgradesBought, 0) << "the gears panel never offered an upgrade";

    // Through the transition scene and into the next run.
    for (int i = 0; i < 600 && ActiveScene() != game::SceneController::mainGameScene; ++i) StepFrames(1);
    StepFrames(600, 0.1);
    ASSERT_EQ(ActiveScene(), game::SceneController::mainGameScene);
    StepFrames(3);
    engine::Time::Instance().SetTimeScale(20.0);
    levelsBought = 0;
    for (int look = 0; look < 300 && levelsBought == 0; ++look) {
        ShopOnTheTimePanel();
        StepFrames(5, 0.1);
    }
    EXPECT_GT(levelsBought, 0) << "no level could be bought after the prestige";
    EXPECT_EQ(game::SaveGameController::PrestigeModel().TimesPrestiged, numbers::BigDouble(1.0));
}

}  // namespace
}  // namespace ticks::test
