/*
 * Steps the game frame by frame through its scene changes: from the first scene to the main one,
 * from there through the transition scene and back, and out again by a quit while the first scene
 * is still loading. A test requests a scene, then steps frames and watches ActiveScene to see when
 * the change takes hold. The save record is static state, so a second start within one test needs
 * a reset first, and the data then has to come back from the same folder. The quit tests compare
 * the record in memory with what can be read from disk afterwards.
 */
#include "FrameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "game/frame/ReloadGameScene.h"
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveGameControllerLoader.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace {

using engine::SceneManager;
using game::SaveGameController;
using game::SceneController;

class FrameScenes : public ticks::test::FrameFixture {
public:
    // Leaves the first scene active without stepping a frame, because the flush carries out the
    // requested load. Frame counts taken after this call therefore start at zero for that scene.
    void StartApp() {
        SceneManager::LoadScene(SceneController::firstScene);
        engine().FlushDeferred();
    }
    // Frames until the scene is active; -1 when it did not come within limit.
    int FramesUntil(std::string_view scene, int limit = 600) {
        // Steps before it looks, so a scene that is already active is reported as 1 and not 0.
        // Callers can rely on a result above 0 meaning that the scene came.
        for (int frame = 1; frame <= limit; ++frame) {
            StepFrames(1);
            if (ActiveScene() == scene) return frame;
        }
        return -1;
    }
};

TEST_F(FrameScenes, TheMainSceneOpensWhenLoadedWithoutWaitingForTheNetwork) {
    ticks::test::OnlineBackend online;
    // The login request stays unanswered until Release, so the main scene has to open while it is
    // still pending.
    online.server.controls().Hold("Client/LoginWithAndroidDeviceID");
    SceneManager::SetAsyncLoadFrames(10);
    StartApp();
    ASSERT_EQ(ActiveScene(), SceneController::firstScene);
    auto* loading = engine::GameObject::Find("LoadingCanvas")->GetComponent<game::LoadingScene>();
    ASSERT_NE(loading, nullptr);

    bool activatedEarly = false;
    int frames = 0;
    while (ActiveScene() == SceneController::firstScene && frames < 100) {
        // Sampled before each step: activation must not be allowed while progress is at 0.8 or
        // below. The null test covers the time before a load operation exists, and the loop
        // condition keeps the pointer from being used once the first scene is gone.
        if (loading->loading && loading->loading->progress() <= 0.8f && loading->loading->allowSceneActivation())
            activatedEarly = true;
        StepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(activatedEarly);
    EXPECT_EQ(ActiveScene(), SceneController::mainGameScene);
    // The load is set to 10 frames, which leaves at most two for starting and activating it.
    EXPECT_LE(frames, 12);
    ASSERT_NE(game::PlayfabIntegrationController::Instance(), nullptr) << "the login object outlives the first scene";
    ASSERT_NE(game::FirebaseController::Instance(), nullptr);
    EXPECT_EQ(game::FirebaseController::Instance()->setupCount(), 0) << "still waiting for the login";

    // The login fails later, in the background; the game plays on.
    ASSERT_TRUE(online.server.controls().WaitForHeld("Client/LoginWithAndroidDeviceID", 1));
    // Scripted while the request is still held, so that the failure is in place when Release lets
    // the answer go.
    online.server.controls().FailNext("Client/LoginWithAndroidDeviceID", backend::ScriptedError{});
    online.server.controls().Release();
    // The answer arrives in real time, not in game time, so each frame is paired with a sleep.
    // 3000 rounds of at least 1 ms give it three seconds before the checks below fail.
    for (int frame = 0; frame < 3000 && game::FirebaseController::Instance()->setupCount() == 0; ++frame) {
        StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(game::PlayFabLogin::IsConnectedToPlayfab());
    EXPECT_EQ(game::FirebaseController::Instance()->setupCount(), 1);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
    EXPECT_TRUE(game::GameController::loaded);
}

TEST_F(FrameScenes, AFirstStartLogsErrorsToTheRemoteLogAndSavesOffline) {
    StartApp();
    ASSERT_GT(FramesUntil(SceneController::mainGameScene), 0);
    EXPECT_TRUE(SaveGameController::IsNewSave());
    EXPECT_EQ(engine::Time::Instance().targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::Instance().sleepTimeout(), engine::SleepTimeout::SystemSetting);

    // Drops what the start itself logged. Of the three messages that follow, the ordinary one is
    // not kept, which leaves the warning and the error from saving offline.
    game::PlayFabLogging::GetLog().clear();
    engine::Log::Info("ordinary");
    engine::Log::Warning("a warning");
    SaveGameController::SaveGame();

    const auto& log = game::PlayFabLogging::GetLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Message, "a warning");
    EXPECT_EQ(log[0].LogTypeName, "Warning");
    EXPECT_EQ(log[1].Message, "Not connected to Playfab");
    EXPECT_EQ(log[1].Type, 4);
}

TEST_F(FrameScenes, ASecondStartAppliesTheStoredDisplaySettings) {
    StartApp();
    ASSERT_GT(FramesUntil(SceneController::mainGameScene), 0);
    SaveGameController::SetBatterySaver(true);
    SaveGameController::SetKeepScreenAwake(true);
    SaveGameController::QuickSave();

    // Overwrites the rate in force, so the 30 expected below has to come from the second start
    // reading the stored battery saver.
    engine::Time::Instance().SetTargetFrameRate(-1);

    // A new run on the same data folder.
    SaveGameController::ResetForTests();
    ConfigureStore("test-save-password");
    StartApp();
    EXPECT_FALSE(SaveGameController::IsNewSave());
    EXPECT_EQ(engine::Time::Instance().targetFrameRate(), 30);
    EXPECT_EQ(engine::Time::Instance().sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(FrameScenes, WithoutTheLoginObjectTheRoutineEndsLoggedAndTheGameStillOpens) {
    BuildScene("Bare", [](engine::Scene&) {
        engine::GameObject::Create("Loader").AddComponent<game::SaveGameControllerLoader>();
        engine::GameObject::Create("Loading").AddComponent<game::LoadingScene>();
    });
    EXPECT_GT(FramesUntil(SceneController::mainGameScene), 0);
    // One exception for the whole run shows that the failed routine is not tried again on later
    // frames.
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
}

TEST_F(FrameScenes, TheTransitionSceneShowsForAtLeastOneSecondOfGameTime) {
    // A short and a long load: with few frames the one-second minimum decides how long the scene
    // shows, with many the load time can.
    for (const int loadFrames : {3, 150}) {
        SCOPED_TRACE(loadFrames);
        // The first start loads in 3 frames in both rounds. The count under test is set after it
        // and so affects the transition alone.
        SceneManager::SetAsyncLoadFrames(3);
        StartApp();
        ASSERT_GT(FramesUntil(SceneController::mainGameScene), 0);
        ASSERT_GT(engine::Pool::SpawnedCount(), 0u) << "the new record's popups are out";
        SceneManager::SetAsyncLoadFrames(loadFrames);

        SceneController::LoadTransitionSceneNoAsync();
        // The scene must come in the very next frame. The limit of 2 makes a late arrival show as
        // 2 instead of -1.
        ASSERT_EQ(FramesUntil(SceneController::transitionScene, 2), 1);
        EXPECT_EQ(engine::Pool::SpawnedCount(), 0u);
        const double shownAt = engine::Time::Instance().time();
        ASSERT_GT(FramesUntil(SceneController::mainGameScene), 0);
        const double shownFor = engine::Time::Instance().time() - shownAt;
        // The small tolerance absorbs the rounding that builds up when frame times are summed.
        EXPECT_GE(shownFor, 1.0 - 1e-9);
        EXPECT_GE(shownFor, loadFrames * kFrame);
        // The bound takes the longer of the minimum and the load time, not their sum, so the two
        // have to run side by side. Four frames are left for starting and activating the load.
        EXPECT_LT(shownFor, std::max(1.0, loadFrames * kFrame) + 4 * kFrame);
    }
}

// Until the main scene is there, its GameController cannot save on quit; the
// loading scene writes the record as the loader left it instead.
class QuitWhileLoading : public FrameScenes {
public:
    // Setup runs before any StartApp, so that Store() can be used to write a record before the
    // game reads it.
    void SetUp() override {
        FrameScenes::SetUp();
        SaveGameController::Setup();
    }
    engine::SaveStore& Store() { return *SaveGameController::saveFileSettings(); }
    void Write(const game::SaveFileModel& record) { ASSERT_TRUE(game::LocalSaveFormat::WriteLocal(Store(), record).ok()); }
    game::LocalLoadResult OnDisk() { return game::LocalSaveFormat::ReadLocal(Store()); }

    // With ten load frames, one step leaves the first scene active, so the quit comes before the
    // main scene exists. The check for errors covers the start as well as the write on quit.
    void StartAndQuitInTheFirstFrame() {
        SceneManager::SetAsyncLoadFrames(10);
        StartApp();
        StepFrames(1);
        ASSERT_EQ(ActiveScene(), SceneController::firstScene);
        engine().NotifyQuit();
        EXPECT_EQ(LogCount(engine::LogType::Error), 0u);
    }
};

TEST_F(QuitWhileLoading, ANewRecordIsWritten) {
    StartAndQuitInTheFirstFrame();
    ASSERT_TRUE(SaveGameController::IsNewSave());
    const game::LocalLoadResult disk = OnDisk();
    ASSERT_TRUE(disk.ok());
    // The start date ties the file to the record in memory; a fresh default record on disk would
    // not be enough.
    EXPECT_EQ(disk.record->DateStarted, SaveGameController::savedGame().DateStarted);
}

// The offline catch-up has not run: a last-played stamp now would forfeit
// the time away.
TEST_F(QuitWhileLoading, AStoredRecordIsWrittenWithoutANewLastPlayedTime) {
    game::SaveFileModel stored;
    // Two hours back, so that a stamp made on quit would differ clearly from the stored time.
    stored.LastTimePlayed = game::DateTime::UtcNow().AddMinutes(-120.0);
    stored.Resources.Gems = 42.0;
    Write(stored);

    StartAndQuitInTheFirstFrame();
    ASSERT_FALSE(SaveGameController::IsNewSave());
    const game::LocalLoadResult disk = OnDisk();
    ASSERT_TRUE(disk.ok());
    EXPECT_EQ(disk.record->LastTimePlayed, stored.LastTimePlayed);
    EXPECT_EQ(disk.record->Resources.Gems, 42.0);
}

// The unreadable file is moved aside at load; unless the restored record is
// written back, the next start finds no file and begins a new game.
TEST_F(QuitWhileLoading, ARecordRestoredFromTheBackupIsKept) {
    // Two writes are needed: the second turns the record with 7 gems into the backup. Once the
    // main file is overwritten with damaged text, 7 can come from nowhere but that backup, while 8
    // is lost.
    game::SaveFileModel older;
    older.Resources.Gems = 7.0;
    Write(older);
    game::SaveFileModel newer;
    newer.Resources.Gems = 8.0;
    Write(newer);
    std::ofstream(dataDir() / std::string(game::LocalSaveFormat::fileName), std::ios::binary | std::ios::trunc)
        << "damaged";

    // The start and the quit are separate steps here, so that the backup notice can be checked
    // between them.
    SceneManager::SetAsyncLoadFrames(10);
    StartApp();
    StepFrames(1);
    ASSERT_EQ(SaveGameController::LoadNotice(), SaveGameController::kBackupNotice);
    engine().NotifyQuit();
    const game::LocalLoadResult disk = OnDisk();
    ASSERT_TRUE(disk.ok()) << disk.error->message;
    EXPECT_EQ(disk.record->Resources.Gems, 7.0);
}

} // namespace
