/*
 * Exercises the running main scene: when it saves, how it counts play time, how volumes reach the
 * mixer, and how fast-forward changes the time scale. Most tests store a record, open the scene,
 * then send app notifications or step frames and read the result. Saves are counted as writes to
 * an in-process backend, so the login has to come before the scene opens. Two clocks matter
 * throughout: autosave, play time and the length of a fast-forward run on real time, while the
 * engine's game time follows the time scale.
 */
#include "FrameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "game/frame/services/BetaNotice.h"
#include "game/frame/services/SetInitVolumePrefab.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game::GameController;
using game::SaveGameController;
using numbers::TimeController;

class FrameGame : public ticks::test::FrameFixture {
public:
    // A stored record (not a new one), logged in so every SaveGame shows as
    // one cloud copy.
    void SetUpStoredRecord(float soundVolume = 1.0f, float musicVolume = 1.0f) {
        // Each call also connects a new backend, so the save count restarts at zero. The tests
        // that loop over several cases depend on that.
        game::SaveFileModel record;
        record.SoundVolume = soundVolume;
        record.MusicVolume = musicVolume;
        record.ShowBetaNotice = false;
        SaveGameController::SetSaveFile(std::move(record));
        ConnectBackend();
    }
    // Counts all saves since the login, not since the last call.
    int Saves() { return Writes(); }
    static GameController& Game() { return *GameController::Instance(); }
    float Decibels(const char* parameter) const {
        // A start value no test expects, so a parameter that was never read cannot pass for a real
        // level.
        float db = 999.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }
};

// ---------------------------------------------------------------------------
// Leaving and returning

enum class Leave { FocusLost, FocusGained, Paused, Resumed, Quit };

// saves is the total after all the steps, and timeScale is the value left once the last step has
// run.
struct LeaveCase {
    const char* name;
    std::vector<Leave> steps;
    int saves;
    float timeScale;
};

// GoogleTest finds this by its name and argument type; without it, a failing case would be printed
// as raw bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class FrameLeave : public FrameGame, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FrameLeave, SavesOncePerLeave) {
    SetUpStoredRecord();
    OpenMainScene();
    // Opening the scene must not save by itself, or the totals below would be off by one.
    ASSERT_EQ(Saves(), 0);
    for (const Leave step : GetParam().steps) {
        switch (step) {
        case Leave::FocusLost: engine().NotifyFocus(false); break;
        case Leave::FocusGained: engine().NotifyFocus(true); break;
        case Leave::Paused: engine().NotifyPause(true); break;
        case Leave::Resumed: engine().NotifyPause(false); break;
        case Leave::Quit: engine().NotifyQuit(); break;
        }
    }
    EXPECT_EQ(Saves(), GetParam().saves);
    EXPECT_EQ(TimeController::TimeScale(), GetParam().timeScale);
}

// A focus loss and the pause that follows it share one save and leave the time scale at 1, while a
// pause on its own sets it to 0 until the resume. A quit after just one of the two adds no save,
// but after both it adds a second. Coming back in between makes the next leave count again, as the
// last two rows show.
INSTANTIATE_TEST_SUITE_P(
    Frame, FrameLeave,
    ::testing::Values(
        LeaveCase{"FocusLostThenPausedThenQuit", {Leave::FocusLost, Leave::Paused, Leave::Quit}, 2, 1.0f},
        LeaveCase{"FocusLostThenPaused", {Leave::FocusLost, Leave::Paused}, 1, 1.0f},
        LeaveCase{"PausedOnly", {Leave::Paused}, 1, 0.0f},
        LeaveCase{"PausedThenResumed", {Leave::Paused, Leave::Resumed}, 1, 1.0f},
        LeaveCase{"PausedThenQuit", {Leave::Paused, Leave::Quit}, 1, 0.0f},
        LeaveCase{"FocusLostThenQuit", {Leave::FocusLost, Leave::Quit}, 1, 1.0f},
        LeaveCase{"QuitOnly", {Leave::Quit}, 1, 1.0f},
        LeaveCase{"TwoLeaves", {Leave::FocusLost, Leave::FocusGained, Leave::FocusLost}, 2, 1.0f},
        LeaveCase{"PausedResumedPausedAgain", {Leave::Paused, Leave::Resumed, Leave::Paused}, 2, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Autosave and play time: real time, whatever the time scale

TEST_F(FrameGame, AutosavesEverySixtySecondsOfRealTimeAlsoAtTimeScaleZero) {
    for (const float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        SetUpStoredRecord();
        OpenMainScene();
        // Set after the scene has opened, because the scene's start puts the scale back to 1.
        TimeController::SetTimeScale(scale);

        // Opening the scene already ran one frame, which is taken off here. The checks then fall
        // at 59.9, 60.1, 119.9 and 120.1 s, just before and just after each save is due.
        StepSeconds(59.9 - kFrame);
        EXPECT_EQ(Saves(), 0);
        StepSeconds(0.2);
        EXPECT_EQ(Saves(), 1);
        StepSeconds(59.8);
        EXPECT_EQ(Saves(), 1);
        StepSeconds(0.2);
        EXPECT_EQ(Saves(), 2);
        EXPECT_NEAR(SaveGameController::TotalTimePlayed(), 120.1, 1e-3);
    }
}

// Near 524288, which is 2^19, neighbouring floats are 0.0625 apart. Adding 1/60 = 0.0167 is less
// than half that step and would round back to the same value each frame, so the sum must be kept
// in a finer form.
TEST_F(FrameGame, PlayTimeKeepsGrowingWhereAFloatSumWouldStall) {
    SetUpStoredRecord();
    // Here a frame time of 1/60 s is below half a float step.
    SaveGameController::SetTotalTimePlayed(524288.0f);
    OpenMainScene();
    StepSeconds(10.0);
    // The tolerance is a little more than one float step, the finest the stored value can show.
    EXPECT_NEAR(SaveGameController::TotalTimePlayed(), 524298.0f, 0.07f);

    // A record put in place while the scene runs (a cloud load) goes on from
    // its own play time, not from the sum kept for the record before it.
    game::SaveFileModel cloud;
    cloud.TotalTimePlayed = 5.0f;
    cloud.ShowBetaNotice = false;
    SaveGameController::SetSaveFile(std::move(cloud));
    StepSeconds(1.0);
    // Carrying on the old sum would give about 524299 here instead of 6.
    EXPECT_NEAR(SaveGameController::TotalTimePlayed(), 6.0f, 0.05f);
}

// ---------------------------------------------------------------------------
// Volumes

TEST_F(FrameGame, StoredVolumesAreAppliedInDecibels) {
    struct Case {
        float volume;
        float decibels;
    };
    // The level is 20 * log10(volume), so 0.5 gives -6.0206 dB. Zero has no logarithm and is taken
    // to the -80 dB floor.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.0f, -80.0f}}) {
        SCOPED_TRACE(c.volume);
        SetUpStoredRecord(c.volume, c.volume);
        OpenMainScene();
        EXPECT_NEAR(Decibels("SoundVolume"), c.decibels, 1e-3f);
        EXPECT_NEAR(Decibels("MusicVolume"), c.decibels, 1e-3f);
    }
}

TEST_F(FrameGame, VolumeChangesStoreTheVolumeAndOutOfRangeValuesAreTakenToTheEnds) {
    SetUpStoredRecord();
    OpenMainScene();
    Game().ChangeSoundVolume(0.25f);
    EXPECT_EQ(SaveGameController::SoundVolume(), 0.25f);
    EXPECT_NEAR(Decibels("SoundVolume"), -12.0412f, 1e-3f);

    // NaN compares false with both ends of the range, so a plain min/max clamp can let it through.
    // It has to end as silence in both the record and the mixer.
    Game().ChangeMusicVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(SaveGameController::MusicVolume(), 0.0f);
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    Game().ChangeMusicVolume(3.0f);
    EXPECT_EQ(SaveGameController::MusicVolume(), 1.0f);
    EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
}

// ---------------------------------------------------------------------------
// Main-scene start

TEST_F(FrameGame, ANewRecordOpensTheVolumePanelAndLeavesTheMixerAlone) {
    SaveGameController::LoadLocalGame();
    ASSERT_TRUE(SaveGameController::IsNewSave());
    // A new record stores zero volumes, so applying them at the start would move this level to -80
    // dB.
    mixer->SetFloat("SoundVolume", -3.0f);
    OpenMainScene();

    const auto* safeArea = game::CanvasController::Instance()->GetCurrentSafeArea();
    ASSERT_NE(safeArea, nullptr);
    // Collects the open popups in child order, so the comparison also checks that the volume panel
    // comes before the beta notice.
    std::vector<std::string> popups;
    for (const engine::GameObject* child : safeArea->gameObject().children())
        if (child->activeInHierarchy()) popups.push_back(child->name());
    EXPECT_EQ(popups, (std::vector<std::string>{"SetInitVolumePrefab", "BetaNotice"}));
    EXPECT_EQ(Decibels("SoundVolume"), -3.0f);
    EXPECT_TRUE(GameController::loaded);
    EXPECT_EQ(game::ReviewController::requestCount(), 1);
}

TEST_F(FrameGame, StartRunsAtNormalSpeedAndTheMusicFollowsAfterATenthOfASecond) {
    SetUpStoredRecord();
    TimeController::SetTimeScale(0.0f);
    OpenMainScene();
    EXPECT_EQ(TimeController::TimeScale(), 1.0f);
    ASSERT_NE(Game().gameMusic, nullptr);
    EXPECT_FALSE(Game().gameMusic->isPlaying());
    StepSeconds(0.12);
    EXPECT_TRUE(Game().gameMusic->isPlaying());

    // Leaving the main scene has to clear both the loaded flag and the instance, so other code
    // cannot reach a controller that is gone.
    engine::SceneManager::LoadScene(game::SceneController::transitionScene);
    StepFrames(1);
    EXPECT_FALSE(GameController::loaded);
    EXPECT_EQ(GameController::Instance(), nullptr);
}

// ---------------------------------------------------------------------------
// Fast-forward

TEST_F(FrameGame, AnHourOfFastForwardTakesNinetySecondsAtFortyTimesSpeed) {
    SetUpStoredRecord();
    OpenMainScene();
    // Game time is read as a difference, since the clock was already running before the
    // fast-forward began.
    const double start = engine::Time::Instance().time();
    Game().StartFastForward(3600.0f);
    EXPECT_TRUE(Game().IsFastForwarding());

    StepSeconds(89.9);
    EXPECT_TRUE(Game().IsFastForwarding());
    EXPECT_EQ(TimeController::TimeScale(), 40.0f);
    StepSeconds(0.2);
    EXPECT_FALSE(Game().IsFastForwarding());
    EXPECT_EQ(TimeController::TimeScale(), 1.0f);
    const double gameTime = engine::Time::Instance().time() - start;
    // One frame at forty times speed covers 40 / 60 = 0.67 s of game time, so the run can pass
    // 3600 slightly. The upper bound leaves room for that and for the last moments at normal
    // speed.
    EXPECT_GE(gameTime, 3600.0);
    EXPECT_LT(gameTime, 3602.0);
}

TEST_F(FrameGame, OverlappingFastForwardsEachRunToTheirOwnEnd) {
    SetUpStoredRecord();
    OpenMainScene();
    Game().StartFastForward(400.0f); // 10 s of real time
    StepSeconds(5.0);
    Game().StartFastForward(4000.0f); // 100 s of real time from here
    // This is 10.5 s after the first start, just past the first run's end at 10 s. The second run,
    // begun at 5 s, lasts until 105 s.
    StepSeconds(5.5);
    // The first run has ended: it cleared the flag, yet the second keeps the
    // speed up until its own end.
    EXPECT_FALSE(Game().IsFastForwarding());
    EXPECT_EQ(TimeController::TimeScale(), 40.0f);
    // Reaches 103.5 s, still inside the second run; the next step reaches 106.5 s, past its end.
    StepSeconds(93.0);
    EXPECT_EQ(TimeController::TimeScale(), 40.0f);
    StepSeconds(3.0);
    EXPECT_EQ(TimeController::TimeScale(), 1.0f);
}

} // namespace
