/*
 * Runs the main scene's session. Awake arms the autosave countdown and either opens the volume
 * panel for a new save or sends the stored levels to the mixer; Start then launches the music and
 * shows notices. Update feeds the countdown and the play time from unscaled time, so freezing or
 * speeding up the game changes neither. The focus, pause and quit callbacks share hasSavedForExit,
 * so that one departure reported through several of them saves once.
 */
#include "game/frame/GameController.h"

#include "engine/audio/AudioMath.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/base/PoolExtensions.h"
#include "game/frame/services/ReviewController.h"
#include "game/save/SaveGameController.h"
#include "numbers/clock/TimeController.h"

#include <cmath>

namespace game {

using numbers::TimeController;

namespace {
// Sums play time in double because the record holds a float. From 524,288 seconds, about six days,
// floats lie 1/16 second apart, and a frame of 1/60 second added to one would round away.
struct PlayTime {
    double seconds = 0.0;
    // The float last written; a different value in the record means someone
    // else set it (a new or loaded record), and the sum starts from there.
    float stored = 0.0f;
};
PlayTime& PlayTimeSum() {
    static PlayTime sum;
    return sum;
}
} // namespace

void GameController::ResetForTests() {
    loaded = false;
    PlayTimeSum() = {};
    Singleton::ResetForTests();
}

// ---------------------------------------------------------------------------
// Display settings

void GameController::CheckBatterySaver() {
    engine::Time::Instance().SetTargetFrameRate(SaveGameController::BatterySaver() ? 30 : 60);
}

void GameController::CheckKeepScreenAwake() {
    engine::Time::Instance().SetSleepTimeout(SaveGameController::KeepScreenAwake() ? engine::SleepTimeout::NeverSleep
                                                                                 : engine::SleepTimeout::SystemSetting);
}

// ---------------------------------------------------------------------------
// Volumes

float GameController::ClampVolume(float volume) {
    // NaN fails both range comparisons, so it needs its own test to become silence.
    if (std::isnan(volume) || volume < 0.0f) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

float GameController::VolumeToDecibels(float volume) {
    // Full volume gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. Zero gives minus infinity,
    // which is replaced by the mixer's silence level.
    const float decibels = 20.0f * std::log10(ClampVolume(volume));
    return std::isinf(decibels) ? engine::kSilenceDecibels : decibels;
}

void GameController::SetVolume(const char* parameter, float volume) {
    // Without a mixer only the sound is skipped: the callers still store the chosen volume.
    if (soundAudioMixer == nullptr) {
        engine::Log::Error("GameController has no audio mixer");
        return;
    }
    soundAudioMixer->SetFloat(parameter, VolumeToDecibels(volume));
}

void GameController::ChangeSoundVolume(float volume) {
    SetVolume(engine::AudioMixer::kSoundVolume, volume);
    SaveGameController::SetSoundVolume(ClampVolume(volume));
}

void GameController::ChangeMusicVolume(float volume) {
    SetVolume(engine::AudioMixer::kMusicVolume, volume);
    SaveGameController::SetMusicVolume(ClampVolume(volume));
}

// ---------------------------------------------------------------------------
// Lifecycle

void GameController::Awake() {
    Singleton::Awake();
    currentSaveCooldown = saveCooldown;
    if (SaveGameController::IsNewSave()) {
        // The mixer keeps its own levels until a slider moves.
        if (!setInitVolumePrefab || setInitVolumeSpawnArea == nullptr) {
            engine::Log::Error("GameController has no volume panel to open");
            return;
        }
        PoolExtensions::SpawnHere(setInitVolumePrefab, *setInitVolumeSpawnArea);
        return;
    }
    // This also writes the clamped value back, so a stored volume of 1.7 becomes 1 in the record.
    ChangeSoundVolume(SaveGameController::SoundVolume());
    ChangeMusicVolume(SaveGameController::MusicVolume());
}

void GameController::Start() {
    TimeController::NormalSpeed();
    loaded = true;
    // The wait happens inside the coroutine, so the notices below do not have to wait for the
    // music.
    StartCoroutine(PlayMusic());
    ReviewController::ShowPrestigeReview();
    if (SaveGameController::ShowBetaNotice()) {
        if (betaNotice)
            PoolExtensions::SpawnHere(betaNotice, true);
        else
            engine::Log::Error("GameController has no beta notice to show");
    }
}

engine::Routine GameController::PlayMusic() {
    co_await waitforOneSecond;
    if (gameMusic == nullptr) {
        engine::Log::Error("GameController has no music source");
        co_return;
    }
    gameMusic->Play();
}

void GameController::AddTimePlayed(double seconds) {
    PlayTime& sum = PlayTimeSum();
    const float current = SaveGameController::TotalTimePlayed();
    // If the record reads 500 while the last write was 120, another record is in use and the sum
    // restarts at 500. Without this the old total would overwrite it.
    if (current != sum.stored) sum.seconds = current;
    sum.seconds += seconds;
    sum.stored = static_cast<float>(sum.seconds);
    SaveGameController::SetTotalTimePlayed(sum.stored);
}

void GameController::Update() {
    const float realDelta = TimeController::UnscaledDeltaTime();
    currentSaveCooldown -= realDelta;
    AddTimePlayed(realDelta);
    // Saves on the first frame below zero and restarts from the full interval; the overshoot is
    // dropped, so the real gap runs slightly longer than saveCooldown.
    if (currentSaveCooldown < 0.0f) {
        currentSaveCooldown = saveCooldown;
        SaveGameController::SaveGame();
    }
}

void GameController::OnDestroy() {
    Singleton::OnDestroy();
    loaded = false;
}

// ---------------------------------------------------------------------------
// Leaving and returning: one save per leave

void GameController::OnApplicationFocus(bool hasFocus) {
    // With the flag set, a pause has already saved this departure, so the focus loss only clears
    // it. Gaining focus clears it too, which lets the next departure save.
    if (hasFocus || hasSavedForExit) {
        hasSavedForExit = false;
        return;
    }
    SaveGameController::SaveGame();
    hasSavedForExit = true;
}

void GameController::OnApplicationPause(bool paused) {
    // Returning undoes the freeze and rearms the exit save.
    if (!paused) {
        TimeController::NormalSpeed();
        hasSavedForExit = false;
        return;
    }
    if (hasSavedForExit) {
        // The focus loss of this leave saved already.
        TimeController::NormalSpeed();
        hasSavedForExit = false;
        return;
    }
    // Reached when the pause is the first sign of leaving: time is stopped before the save is
    // taken.
    TimeController::FreezeSpeed();
    SaveGameController::SaveGame();
    hasSavedForExit = true;
}

void GameController::OnApplicationQuit() {
    // A quit straight after a focus loss or pause that saved adds no second save.
    if (hasSavedForExit) return;
    SaveGameController::SaveGame();
    hasSavedForExit = true;
}

// ---------------------------------------------------------------------------
// Fast-forward

void GameController::StartFastForward(float amount) { StartCoroutine(FastForward(amount)); }

engine::Routine GameController::FastForward(float amount) {
    isFastForwarding = true;
    // The end is in scaled game time, so the amount is game seconds and passes sooner in real
    // time. An amount of zero or less skips the loop and just restores normal speed.
    const double end = static_cast<double>(TimeController::Time()) + amount;
    while (TimeController::Time() < end) {
        // Set again every frame, because returning from a pause calls NormalSpeed and would
        // otherwise end the speed-up early.
        TimeController::SetTimeScale(kFastForwardScale);
        co_await waitForEndOfFrame;
    }
    TimeController::NormalSpeed();
    isFastForwarding = false;
}

} // namespace game
