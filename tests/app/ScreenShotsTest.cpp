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
#include "services/calendar/CalendarScreens.h"
#include "services/calendar/DailyRewardController.h"
#include "services/calendar/DailyRewardPrefab.h"
#include "services/consent/ConsentPrefab.h"
#include "services/consent/ConsentScreens.h"
#include "services/debug/DebugController.h"
#include "services/debug/DebugScreens.h"
#include "services/leaderboard/LeaderboardPrefabs.h"
#include "services/leaderboard/LeaderboardScreens.h"
#include "services/offers/AdPrefabSpawner.h"
#include "services/offers/OfferContent.h"
#include "services/settings/SettingsPrefab.h"
#include "services/settings/SettingsScreens.h"
#include "services/tutorial/TutorialController.h"
#include "services/push/NotificationDataModel.h"
#include "services/push/PushPopups.h"

#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/servermessage/ServerMessageController.h"
#include "managers/ui/GetNewManagerPrefab.h"
#include "managers/ui/ManagerDetailsPanel.h"
#include "managers/ui/ManagerScreens.h"
#include "managers/ui/ManagerSellPrefab.h"
#include "managers/ui/MergeManagerPrefab.h"
#include "managers/ui/UnlockSlotPrefab.h"
#include "engine/ui/WidgetBuilders.h"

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
// The picture test gives ManagersHost its data and cards, fires ManagerEvents and calls
// ServerMessageController::Ensure, and it is run once for each window. Without these resets the
// cards made for one window could still be there in the next one's pictures.
ticks::test::StaticReset managerResets{[] {
    game::ManagersHost::ResetForTests();
    game::ManagerEvents::ResetForTests();
    game::ServerMessageController::ResetForTests();
}};

namespace fs = std::filesystem;

// Labels whose text is wider or taller than their rectangle, by more than
// a rounding pixel, with the path of each.
std::vector<std::string> OverflowingLabels() {
    // The walk goes depth first from each root of the active scene and adds one line for each
    // label that fails, so one run reports all of them. It is a std::function because a lambda
    // declared with auto cannot name itself in its own body.
    std::vector<std::string> found;
    std::function<void(engine::GameObject&, const std::string&)> walk = [&](engine::GameObject& object,
                                                                             const std::string& path) {
        // An inactive object ends the descent here, which leaves out its children too, even those
        // that are active themselves. Hidden panels and popups are therefore not measured; each is
        // measured when its own picture is taken.
        if (!object.activeSelf()) return;
        const std::string here = path.empty() ? object.name() : path + "/" + object.name();
        if (const auto* label = object.GetComponent<engine::Label>(); label && label->isActiveAndEnabled() &&
                                                                       !label->text().empty()) {
            // The downcast is unchecked: it relies on an object with a Label having a
            // RectTransform as its transform. A label on a plain transform would be undefined
            // behaviour here, not a failed test.
            const auto& rt = static_cast<const engine::RectTransform&>(object.transform());
            const engine::Rect rect = rt.canvasRect();
            const engine::TextLayout& layout = label->layout();
            // Either direction is enough to report the label. In a rectangle 100 wide, text of 101
            // still passes and text of 101.5 is reported.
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
    // The measure is the number of distinct colours, not the area each one covers. Every third
    // pixel of every third row is read, 180 x 320 samples at 540 x 960, and the 65th distinct
    // colour settles that the picture is not blank. An image without pixels counts as blank, since
    // no colour is ever found.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 3) {
        for (int x = 0; x < image.width; x += 3) {
            // Setting the low eight bits makes pixels that differ only there count as one colour.
            colours.insert(image.At(x, y) | 0xFF);
            if (colours.size() > 64) return false;
        }
    }
    return true;
}

// A window the player may have: the reference, the reference at a window
// scale of 0.75, and a window dragged wider and lower than the screen's shape.
struct Window {
    // Becomes the last part of the test's name, so it must be unique among the windows and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int width;
    int height;
    const char* suffix;  // of the picture files; empty for the reference
};

// One picture to take. The name serves both as the file name and as the trace in failure messages,
// so two shots with the same name in one window would overwrite each other's file.
struct Shot {
    const char* name;
    // Brings the panel or popup up, through the widgets where a player can.
    std::function<void()> open;
};

// Brings up the main game scene on the shipped content in a window of the parameter's size, and
// gives the test the steps for taking pictures of it. The presenter, the content and the mixer are
// made anew for each window.
class ScreenShots : public EngineFixture, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The event system and the layout rebuilder are shared by the whole process, so what an
        // earlier test left in them is dropped before the new scene uses them.
        engine::EventSystem::current().Reset();
        engine::LayoutRebuilder::Reset();
        presenter_ = std::make_unique<render::Presenter>();
        render::PresenterOptions options;
        options.window.width = GetParam().width;
        options.window.height = GetParam().height;
        if (!presenter_->Open(options)) {
            // A machine that cannot draw fails the test unless the variable is exactly "1"; any
            // other value, or none, is a failure. Both macros return from SetUp, and GoogleTest
            // then leaves out the test body but still calls TearDown.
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
        game::SaveFileModel record = EconomyFixture::NewRecord();
        // A player some way in has the tour behind them; its popups have
        // pictures of their own at the end.
        record.TutorialModel.TutorialFinished = true;
        // The record is put in place before the scene is loaded, so that the scene starts from
        // this player and not from whatever the save controller held before.
        game::SaveGameController::SetSaveFile(std::move(record));
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        engine().FlushDeferred();
        Frames(3);
    }

    void TearDown() override {
        // The presenter goes first, while the engine it draws from is still up. content_ and
        // mixer_ are not released here: they last until the fixture object itself is destroyed,
        // which is after EngineFixture::TearDown has run.
        presenter_.reset();
        engine::EventSystem::current().Reset();
        EngineFixture::TearDown();
    }

    void Frames(int count) {
        // Time advances by the fixed step kFrame and not by the clock, so a count of frames means
        // the same stretch of game time on a slow and on a fast machine.
        for (int i = 0; i < count; ++i) presenter_->Frame(kFrame);
    }

    fs::path ShotPath(const char* name) const {
        fs::path folder = fs::path(TICKS_BUILD_DIR) / "screens";
        // Does nothing when the folder is already there, and throws when it cannot be made.
        fs::create_directories(folder);
        std::string file = name;
        file += GetParam().suffix;
        return folder / (file + ".png");
    }

    // Opens the panel, lets it settle, then draws one more frame into the image. The file is
    // written before the picture is judged, so a shot that fails its checks can still be looked
    // at. The ASSERT leaves only this method: the caller carries on with the next shot.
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

    // Calls the button's own Press and sends no pointer event, so it works wherever the layout has
    // put the button. The name may be a path such as "WelcomePrefab/SkipTutorial".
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
    // The tabs go straight to TakeShot, because they are panels of the scene; the popup helper
    // below would despawn them.
    for (const Shot& shot : shots) TakeShot(shot);

    // The popups, each over the main time panel, closed again after its picture.
    Press("MainTab");
    Frames(2);
    // Takes the picture of what open returns, then despawns it and runs a frame so that the next
    // popup does not appear over this one. TakeShot calls the inner lambda before it returns, so
    // the references to shown and open stay valid. The ASSERT leaves only this helper, not the
    // whole test.
    const auto popup = [this](const char* name, const std::function<engine::GameObject&()>& open) {
        engine::GameObject* shown = nullptr;
        TakeShot({name, [&] { shown = &open(); }});
        ASSERT_NE(shown, nullptr);
        // Checked after the frames of TakeShot, so a popup that closed itself in the meantime is
        // caught. The blank check alone would not notice, because the panel beneath would still
        // fill the picture.
        EXPECT_TRUE(shown->activeInHierarchy()) << name << " is not shown";
        game::PoolExtensions::Despawn(*shown);
        Frames(1);
    };
    // The return type is spelled out in these lambdas because a deduced one would drop the
    // reference and ask for a copy of the object. A missing popup throws, as there is nothing to
    // refer to; GoogleTest reports the exception as a failure and the rest of the test does not
    // run.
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
        // Takes the first item of the shipped list, so the content must hold at least one.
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
        // Each entry uses the name for both of its text fields, which lets the id "Bob" set above
        // match the second row. The scores fall with the rank: 4.2e15, 2.1e15, 1.4e15, 1.05e15 and
        // 8.4e14.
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
        // The debug mode is not switched off again in this test. The managers' panel further down
        // is opened from the same debug panel.
        game::DebugController::SetEnabledForTests(true);
        return game::PoolExtensions::SpawnHere(game::DebugPanelPopupTemplate(), true);
    });

    // The visit calendar on day 4, days 1 to 3 claimed; then what a new
    // player meets: the welcome, the confirm-skip over it and a slide of
    // the tour over the main time panel.
    popup("DailyRewardPrefab", []() -> engine::GameObject& {
        auto& calendar =
            game::PoolExtensions::SpawnHere<game::DailyRewardPrefab>(game::DailyRewardPopupTemplate(), true);
        calendar.Setup(game::DailyRewardController::GetDay(4));
        return calendar.gameObject();
    });
    game::TutorialController* tutorial = game::TutorialController::Instance();
    ASSERT_NE(tutorial, nullptr);
    // SetUp marked the tour as finished, so the mark is taken back before the controller is
    // activated.
    game::SaveGameController::TutorialModel().TutorialFinished = false;
    // TakeShot is used here instead of popup because the welcome has to stay open: the next two
    // shots press its SkipTutorial and StartTutorial buttons.
    TakeShot({"WelcomePrefab", [tutorial] { tutorial->gameObject().SetActive(true); }});
    EXPECT_TRUE(ScreensFixture::FindObject("WelcomePrefab")->activeInHierarchy());
    popup("ConfirmSkipTutorialPrefab", []() -> engine::GameObject& {
        Press("WelcomePrefab/SkipTutorial");
        engine::GameObject* confirm = ScreensFixture::FindObject("ConfirmSkipTutorialPrefab");
        if (!confirm) throw std::runtime_error("skip opened nothing");
        return *confirm;
    });
    // The confirm popup has been despawned by now and the welcome is still up. The third slide is
    // reached only through the first two, so this also proves that their Next buttons lead on.
    TakeShot({"TourSlide3", [] {
                  Press("WelcomePrefab/StartTutorial");
                  Press("TourSlide1/Next");
                  Press("TourSlide2/Next");
              }});
    EXPECT_TRUE(ScreensFixture::FindObject("TourSlide3")->activeInHierarchy());
    // Puts the tour away and marks it finished again before the scene is rebuilt, so that it does
    // not cover the offers.
    tutorial->gameObject().SetActive(false);
    game::SaveGameController::TutorialModel().TutorialFinished = true;

    // The offers, as the main screen shows them: the scene is built again
    // with the offer content loaded, and each widget brought up the way the
    // game does (the daily one by its scheduler, the random ones by the
    // spawner the offer controller calls).
    game::LoadOfferContent(TICKS_CONTENT_DIR);
    engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
    engine().FlushDeferred();
    Frames(90);  // past the offer controller's set-up and the scheduler's first check
    Press("MainTab");
    // Shows the listed widgets together in one picture. They are found in the scene and not
    // spawned from a pool, so they are hidden again with SetActive and not despawned. The ASSERT
    // inside leaves only the inner lambda, which is why the loop after the shot tests for null
    // once more.
    const auto offer = [this](const char* name, const std::vector<const char*>& widgets) {
        TakeShot({name, [&] {
                      for (const char* widget : widgets) {
                          engine::GameObject* object = ScreensFixture::FindObject(widget);
                          ASSERT_NE(object, nullptr) << widget;
                          // The names are compared as string_view because == on two const char
                          // pointers would compare addresses. Any name other than DailyGemReward
                          // and WatchGemReward ends up as a TimeSkip ad, so a new kind of widget
                          // needs a branch of its own.
                          if (std::string_view(widget) == "DailyGemReward") {
                              object->SetActive(true);
                          } else {
                              game::AdPrefabSpawner::Instance()->ShowAdReward(
                                  std::string_view(widget) == "WatchGemReward" ? game::InGameAdType::GemReward
                                                                               : game::InGameAdType::TimeSkip,
                                  true);
                          }
                      }
                  }});
        for (const char* widget : widgets) {
            engine::GameObject* object = ScreensFixture::FindObject(widget);
            EXPECT_TRUE(object != nullptr && object->activeInHierarchy()) << widget << " is not shown";
            if (object != nullptr) object->SetActive(false);
        }
        Frames(1);
    };
    offer("OfferDailyGemReward", {"DailyGemReward"});
    // The daily widget was hidden after the picture before, so it is listed again to show both gem
    // offers at once.
    offer("OfferWatchGemReward", {"DailyGemReward", "WatchGemReward"});
    offer("OfferTimeSkipReward", {"TimeSkipReward"});
    // The offer content is reached through a static, so it is cleared once the offers are done and
    // does not stay current for the popups below or for the next window.
    game::OfferContent::SetCurrent(nullptr);
    // A push message's gem gift, as the player gets it from the operator.
    popup("PushNotificationFreeGemsPrefab", []() -> engine::GameObject& {
        auto& gift = game::PoolExtensions::SpawnHere<game::PushNotificationFreeGemsPrefab>(
            game::PushNotificationFreeGemsTemplate(), true);
        gift.Setup("The clockmaker thanks you for playing: {0} gems are yours", 50);
        return gift.gameObject();
    });
    // The notification prompt with the texts of the title data.
    popup("AllowNotificationsRequestPrefab", []() -> engine::GameObject& {
        game::NotificationDataModel texts;
        texts.Title = "Stay in the loop";
        texts.Description = "May we tell you when a gift is waiting for you?";
        texts.YesButton = "Yes, please";
        texts.LaterButton = "Later";
        texts.NoButton = "No";
        auto& prompt = game::PoolExtensions::SpawnHere<game::AllowNotificationsRequestPrefab>(
            game::AllowNotificationsRequestTemplate(), true);
        prompt.Setup(&texts);
        return prompt.gameObject();
    });
    // The managers, as the debug tools open them: a few cards of the shipped
    // portraits, two of them equipped, and each popup over the panel.
    game::ManagersHost::SetData(
        std::make_shared<game::ManagerBaseDataSO>(game::ManagerBaseDataSO::Load(TICKS_CONTENT_DIR)));
    const std::shared_ptr<game::ManagerCardsModel> cards = game::ManagersHost::Cards();
    // Makes a card with the next free id and puts it among the unassigned ones. The counter moves
    // on with each card, which keeps the ids unique. The returned pointer is the very object in
    // the list, so the events fired later speak of the card the popups show.
    const auto card = [&cards](const char* name, bool male, int portrait, int stars, game::ManagerRarity rarity,
                               game::AbilityType one, game::AbilityType two, game::AbilityType three) {
        auto made = std::make_shared<game::ManagerModel>(
            game::ManagerModel{cards->CurrentManagerIdCounter++, name, male, portrait, stars, rarity, one, two, three});
        cards->UnassignedCards.Add(made);
        return made;
    };
    using A = game::AbilityType;
    using R = game::ManagerRarity;
    const auto ada = card("Ada", false, 1, 7, R::Legendary, A::IncreaseArmorPercent, A::PlusCooling, A::PlusSpeed);
    const auto leo = card("Leo", true, 2, 13, R::Rare, A::IncreaseCriticalCoolingAmount, A::PlusCashGrowth, A::NONE);
    const auto ben = card("Ben", true, 3, 3, R::Common, A::IncreaseCoolingPercent, A::NONE, A::NONE);
    const auto iris = card("Iris", false, 4, 3, R::Common, A::PlusHealth, A::NONE, A::NONE);
    card("Nora", false, 5, 3, R::Common, A::IncreaseSpeedtime, A::NONE, A::NONE);
    card("Hugo", true, 1, 20, R::Rare, A::PlusMaxHeat, A::IncreaseMoneyGrowthPercent, A::NONE);
    // Equipping is a move from one list to the other, so that no card stands in both. Ada and Leo
    // leave Ben, Iris, Nora and Hugo unassigned.
    for (const auto& equipped : {ada, leo}) {
        cards->UnassignedCards.Remove(equipped);
        cards->AssignedCards.Add(equipped);
    }
    // Two of the three slots are taken, so the panel's picture also shows an empty one.
    cards->CurrentCardSlots = 3;
    game::SaveGameController::ResourcesModel().Gems = 1250.0;
    // Installed only after the data, the cards, the slots and the gems are set, so that what it
    // builds finds them in place.
    game::InstallManagers(engine::SceneManager::GetActiveScene());
    Frames(2);
    popup("UnlockSlotPrefab", []() -> engine::GameObject& {
        auto& unlock = game::PoolExtensions::SpawnHere(game::UnlockSlotPrefab::Template(), true);
        engine::RectTransform& rect = engine::RectOf(unlock);
        // Anchors and pivot all lie at the centre, so the popup sits in the middle of its parent
        // and the 170 is its width itself, not an addition to a stretched one.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.SetSizeDelta({170.0f, 0.0f});
        return unlock;
    });
    engine::GameObject* panel = nullptr;
    // The panel stays open after its picture because the popups that follow are opened with its
    // buttons; it is despawned once they are done. The two ASSERTs after it stand in the test body
    // itself, so without the panel the test ends there.
    TakeShot({"ManagerDetailsPanel", [&panel] {
                  game::PoolExtensions::SpawnHere(game::DebugPanelPopupTemplate(), true);
                  Press("Managers");
                  panel = ScreensFixture::FindObject("ManagerDetailsPanel");
              }});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    popup("GetNewManagerPrefab", []() -> engine::GameObject& {
        Press("BuyMoreManagersButton");
        return *ScreensFixture::FindObject("GetNewManagerPrefab");
    });
    popup("MaxManagerNoticePrefab", []() -> engine::GameObject& {
        return game::PoolExtensions::SpawnHere(game::MaxManagerNoticePrefab::Template(), true);
    });
    // The button comes first, since the popup must be open to hear the events. They stand in for
    // the player's taps on the cards. Ben and Iris are both Common with 3 stars; Nora is the third
    // such card and stays unpicked.
    popup("MergeManagerPrefab", [ben, iris]() -> engine::GameObject& {
        Press("CombineManagersButton");
        auto* merge = ScreensFixture::FindObject("MergeManagerPrefab")->GetComponent<game::MergeManagerPrefab>();
        game::ManagerEvents::FireManagerMergeSelected(ben);  // two of the three 3-star cards picked
        game::ManagerEvents::FireManagerMergeSelected(iris);
        return merge->gameObject();
    });
    popup("ManagerSellPrefab", [ben, iris]() -> engine::GameObject& {
        Press("SellManagersButton");
        game::ManagerEvents::FireManagerSelectedToSell(ben);
        game::ManagerEvents::FireManagerSelectedToSell(iris);
        return *ScreensFixture::FindObject("ManagerSellPrefab");
    });
    // The sell popup of the previous picture was despawned along with its selection, so it is
    // opened and filled again before its SellButton can lead to the confirmation.
    popup("ManagerSellConfirmPrefab", [ben, iris]() -> engine::GameObject& {
        Press("SellManagersButton");
        game::ManagerEvents::FireManagerSelectedToSell(ben);
        game::ManagerEvents::FireManagerSelectedToSell(iris);
        Press("SellButton");
        return *ScreensFixture::FindObject("ManagerSellConfirmPrefab");
    });
    // The popup helper despawned only the confirmation, so a sell popup left beneath it is closed
    // here, before it can show up in the next picture.
    if (engine::GameObject* open = ScreensFixture::FindObject("ManagerSellPrefab")) game::PoolExtensions::Despawn(*open);
    // Made only now because card adds to the unassigned list: made earlier, Vera would already be
    // among the cards in the pictures above.
    const auto vera = card("Vera", false, 2, 5, R::Legendary, A::IncreaseHealthPercent, A::PlusArmor, A::IncreaseDodgeTime);
    popup("NewManagerRevealPrefab", [vera]() -> engine::GameObject& {
        game::ManagerController::Instance()->SpawnManagerReveal(vera);
        return *ScreensFixture::FindObject("NewManagerRevealPrefab");
    });
    popup("ServerMessagePrefab", []() -> engine::GameObject& {
        game::ServerMessageController::Ensure().OpenServerMessage(
            {"Managers Adjusted",
             "Managers now have a limit to max equipped and purchased. Your extra slots have been refunded. Your "
             "managers may have been un-equipped. Please check",
             "+ <sprite=0> 700", true, 700.0});
        return *ScreensFixture::FindObject("ServerMessagePrefab");
    });
    // The managers' panel has served its popups; the consent pictures are taken without it.
    game::PoolExtensions::Despawn(*panel);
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

// 405 x 720 is 0.75 of 540 x 960 in both directions and keeps its shape. 900 x 800 has a width to
// height ratio of 1.125 against 0.5625, so twice as wide for its height, which tests how the
// layout copes with another shape.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShots,
                         ::testing::Values(Window{"Reference", 540, 960, ""}, Window{"ThreeQuarters", 405, 720, "@0.75"},
                                           Window{"Resized", 900, 800, "@900x800"}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ticks::test
