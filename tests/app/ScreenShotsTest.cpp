// Every panel and popup of the game as the player sees it: the shipped
// content in the program's own scenes, drawn by the presenter, written to
// <build>/screens/<name>.png, checked not blank and checked that no label's
// text runs outside its rectangle, at the reference size and at a window
// scale of 0.75.

#include "screens/ScreensFixture.h"
#include "render/PresenterFixture.h"

#include "app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/base/PoolExtensions.h"
#include "game/content/GameContent.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "game/items/NewItemAwardPrefab.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "game/frame/SceneController.h"
#include "game/save/SaveGameController.h"
#include "render/PngWriter.h"

#include "game/online/LeaderBoardFunctions.h"
#include "game/online/PlayFabLogin.h"
#include "services/accounts/AccountPopups.h"
#include "services/accounts/AccountScreens.h"
#include "services/accounts/ChangeNameRequestPrefab.h"
#include "services/consent/ConsentPrefab.h"
#include "services/consent/ConsentScreens.h"
#include "services/debug/DebugController.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardPrefabs.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/settings/SettingsPrefab.h"
#include "services/settings/SettingsScreens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

// The debug mode and the leaderboard's keeper are statics of the run.
ticks::test::StaticReset serviceResets{[] {
    game::DebugController::ResetForTests();
    game::PlayFabLogin::ResetForTests();
}};

namespace fs = std::filesystem;

// Labels whose text is wider or taller than their rectangle, by more than
// a rounding pixel, with the path of each.
std::vector<std::string> OverflowingLabels() {
    std::vector<std::string> found;
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& object,
                                                                             const std::string& path) {
        if (!object.activeSelf()) return;
        const std::string here = path.empty() ? object.name() : path + "/" + object.name();
        if (const auto* label = object.GetComponent<engine::Label>(); label && label->isActiveAndEnabled() &&
                                                                       !label->text().empty()) {
            const auto& rt = static_cast<const engine::RectTransform&>(object.transform());
            const engine::Rect rect = rt.canvasRect();
            const engine::TextLayout& layout = label->layout();
            if (layout.width() > rect.width + 1.0f || layout.height() > rect.height + 1.0f) {
                std::ostringstream line;
                line << here << " \"" << label->text() << "\": text " << layout.width() << " x " << layout.height()
                     << " in " << rect.width << " x " << rect.height;
                found.push_back(line.str());
            }
        }
        for (engine::GameObject* child : object.children()) walk(*child, here);
    };
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) walk(*root, "");
    return found;
}

// A picture is blank when one colour covers nearly all of it.
bool LooksBlank(const render::PixelImage& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            colours.insert(image.At(x, y) | 0xFF);
            if (colours.size() > 64) return false;
        }
    }
    return true;
}

// A window the player may have: the reference, the reference at a window
// scale of 0.75, and a window dragged wider and lower than the screen's shape.
struct Window {
    const char* name;
    int width;
    int height;
    const char* suffix;  // of the picture files; empty for the reference
};

struct Shot {
    const char* name;
    // Brings the panel or popup up, through the widgets where a player can.
    std::function<void()> open;
};

class ScreenShots : public EngineFixture, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::EventSystem::current().Reset();
        engine::LayoutRebuilder::Reset();
        presenter_ = std::make_unique<render::Presenter>();
        render::PresenterOptions options;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        if (!presenter_->Open(options)) {
            const char* skip = std::getenv("TICKS_SKIP_RENDER_TESTS");
            if (skip && std::string(skip) == "1") GTEST_SKIP() << "cannot draw here: " << presenter_->error();
            FAIL() << "cannot open the presenter: " << presenter_->error();
        }
        PinGraphicsDrivers();
        presenter_->PumpEvents();

        game::SaveStoreSettings store;
        store.dataDir = dataDir();
        store.password = "shots";
        store.iterations = 1000;
        game::SaveGameController::Configure(std::move(store));
        content_ = std::make_unique<game::GameContent>(game::GameContent::Load(TICKS_CONTENT_DIR));
        mixer_ = std::make_shared<engine::AudioMixer>();
        game::FrameScenes::Register(app::GameSceneSetup(*content_, mixer_));
        game::SaveGameController::SetSaveFile(EconomyFixture::NewRecord());
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        engine().FlushDeferred();
        Frames(3);
    }

    void TearDown() override {
        presenter_.reset();
        engine::EventSystem::current().Reset();
        EngineFixture::TearDown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) presenter_->Frame(kFrame);
    }

    fs::path ShotPath(const char* name) const {
        fs::path folder = fs::path(TICKS_BUILD_DIR) / "screens";
        fs::create_directories(folder);
        std::string file = name;
        file += GetParam().suffix;
        return folder / (file + ".png");
    }

    void TakeShot(const Shot& shot) {
        SCOPED_TRACE(shot.name);
        shot.open();
        // Long enough for every refresh timer of the screens to have run.
        Frames(20);
        render::PixelImage image;
        ASSERT_TRUE(presenter_->Frame(kFrame, &image));
        std::string error;
        EXPECT_TRUE(render::WritePng(ShotPath(shot.name).string(), image, &error)) << error;
        EXPECT_FALSE(LooksBlank(image)) << shot.name << " is blank";
        const std::vector<std::string> overflowing = OverflowingLabels();
        std::string list;
        for (const std::string& line : overflowing) list += "\n  " + line;
        EXPECT_TRUE(overflowing.empty()) << "labels whose text runs outside them:" << list;
    }

    static void Press(std::string_view name) { ScreensFixture::Find<engine::Button>(name).Press(); }

    std::unique_ptr<render::Presenter> presenter_;
    std::unique_ptr<game::GameContent> content_;
    std::shared_ptr<engine::AudioMixer> mixer_;
};

TEST_P(ScreenShots, EveryPanelAndPopupIsDrawnWhole) {
    // A player some way in: enough of everything that the panels show their
    // lines, costs and buttons.
    game::SaveGameController::ResourcesModel().Ticks = numbers::BigDouble(1e12);
    game::SaveGameController::ResourcesModel().Gears = numbers::BigDouble(5e4);
    Frames(2);

    const std::vector<Shot> shots = {
        {"MainTimePanel", [] { Press("MainTab"); }},
        {"PrestigePanel", [] { Press("PrestigeTab"); }},
        {"GearsPanel", [] { Press("GearsTab"); }},
        {"ItemPanel", [] { Press("ItemsTab"); }},
        {"StatsPanel", [] { Press("StatsTab"); }},
        {"UpgradePanel", [] { Press("UpgradesTab"); }},
    };
    for (const Shot& shot : shots) TakeShot(shot);

    // The popups, each over the main time panel, closed again after its picture.
    Press("MainTab");
    Frames(2);
    const auto popup = [this](const char* name, const std::function<engine::GameObject&()>& open) {
        engine::GameObject* shown = nullptr;
        TakeShot({name, [&] { shown = &open(); }});
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy()) << name << " is not shown";
        game::PoolExtensions::Despawn(*shown);
        Frames(1);
    };
    popup("EnhancementPrefab", [] () -> engine::GameObject& {
        Press("AutoSelectorLineItemPrefab");
        Press("EnhanceButton");
        engine::GameObject* found = ScreensFixture::FindObject("EnhancementPrefab");
        if (!found) throw std::runtime_error("the enhance button opened nothing");
        return *found;
    });
    popup("NewItemAwardPrefab", [this]() -> engine::GameObject& {
        auto& award = game::PoolExtensions::SpawnHere<game::NewItemAwardPrefab>(
            game::NewItemAwardPrefab::DefaultTemplate(), true);
        award.Setup(content_->economy->itemList->Items.front().get());
        return award.gameObject();
    });
    popup("WelcomeBackPrefab", []() -> engine::GameObject& {
        auto& welcome = game::PoolExtensions::SpawnHere<game::WelcomeBackPrefab>(game::WelcomeBackPrefab::Template(),
                                                                                  true);
        welcome.Setup(numbers::BigDouble(3.5e9), numbers::BigDouble(1250.0), numbers::BigDouble(0.0),
                      numbers::BigDouble(2.0), numbers::BigDouble(0.0));
        return welcome.gameObject();
    });
    popup("BetaNotice", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::BetaNotice::Template(), true);
    });
    popup("SetInitVolumePrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::SetInitVolumePrefab::Template(), true);
    });

    // The service popups, with what a player would see in them.
    popup("LeaderBoardSelectPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::LeaderBoardSelectPopupTemplate(), true);
    });
    popup("LeaderboardPrefab", []() -> engine::GameObject& {
        game::PlayFabLogin::SetPlayfabId("Bob");  // his row is marked
        auto board = game::LeaderBoardLocalDataModel::Make(game::LeaderBoardFunctions::horaVel_MostTime);
        const char* names[] = {"Ann", "Bob", "Cleo", "Dario", "Eve"};
        for (int i = 0; i < 5; ++i)
            board->leaderBoard.ScoreData.push_back({i + 1, names[i], names[i], numbers::BigDouble(4.2e15 / (i + 1))});
        board->LastTimeUpdated = game::LeaderBoardLocalDataModel::UtcNow();  // fresh: no query
        auto& window = game::PoolExtensions::SpawnHere<game::LeaderboardPrefab>(game::LeaderboardPopupTemplate(), true);
        window.Setup(board);
        return window.gameObject();
    });
    popup("LoginToAccountPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::LoginToAccountPopupTemplate(), true);
    });
    popup("CreateAccountPrefab", []() -> engine::GameObject& {
        auto& root = game::PoolExtensions::SpawnHere(game::CreateAccountPopupTemplate(), true);
        root.GetComponent<game::CreateAccountPrefab>()->email->SetText("ab");  // shows the e-mail warning
        return root;
    });
    popup("SendRecoveryEmailPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::SendRecoveryEmailPopupTemplate(), true);
    });
    popup("ChangeNameRequestPrefab", []() -> engine::GameObject& {
        auto& root = game::PoolExtensions::SpawnHere(game::ChangeNameRequestPopupTemplate(), true);
        root.GetComponent<game::ChangeNameRequestPrefab>()->playerName->SetText("Ada L.");
        return root;
    });
    popup("DeletePlayerAccountPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::DeleteAccountPopupTemplate(), true);
    });
    popup("ConfirmAccountDeletionPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::ConfirmAccountDeletionPopupTemplate(), true);
    });
    popup("SettingsPrefab", []() -> engine::GameObject& {
        Press("SettingsButton");
        engine::GameObject* settings = ScreensFixture::FindObject("SettingsPrefab");
        if (!settings) throw std::runtime_error("the settings button opened nothing");
        return *settings;
    });
    popup("LoadCloudSavePrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::LoadCloudSavePopupTemplate(), true);
    });
    popup("FullResetPrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::FullResetPopupTemplate(), true);
    });
    popup("DebugPanel", []() -> engine::GameObject& {
        game::DebugController::SetEnabledForTests(true);
        return game::PoolExtensions::SpawnHere(game::DebugPanelPopupTemplate(), true);
    });
    // A new player in a region that asks for consent: the switch off, no close.
    popup("ConsentPrefab", []() -> engine::GameObject& {
        auto& panel = game::PoolExtensions::SpawnHere<game::ConsentPrefab>(game::ConsentPanelTemplate(), true);
        panel.Setup(game::ConsentModel{});
        return panel.gameObject();
    });
    // The ad provider's form, from the panel's Ad Preferences button.
    popup("ConsentFormPrefab", []() -> engine::GameObject& {
        auto& form = game::PoolExtensions::SpawnHere<game::ConsentFormPrefab>(game::ConsentFormTemplate(), true);
        form.Setup(nullptr);
        return form.gameObject();
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShots,
                         ::testing::Values(Window{"Reference", 540, 960, ""}, Window{"ThreeQuarters", 405, 720, "@0.75"},
                                           Window{"Resized", 900, 800, "@900x800"}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ticks::test
