#pragma once

// GameController: the main scene's frame object. It counts play time and
// autosaves on real time, saves once per leave (focus lost, paused, quit),
// owns the two volumes and the music, opens the first-run volume panel or
// applies the stored volumes, and runs the fast-forward of the time-skip
// offer and the debug tools.

#include "engine/async/Routine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/base/Singleton.h"

#include <memory>

namespace game {

class GameController : public Singleton<GameController> {
public:
    static constexpr float kFastForwardScale = 40.0f;
    static constexpr float DetailSlowdownAmount = 0.1f;

    // True from a main scene's start to its teardown.
    inline static bool loaded = false;

    // Designer-set.
    float saveCooldown = 60.0f;
    std::shared_ptr<engine::AudioMixer> soundAudioMixer;
    engine::PoolTemplate setInitVolumePrefab;
    engine::Transform* setInitVolumeSpawnArea = nullptr;
    engine::AudioSource* gameMusic = nullptr;
    engine::PoolTemplate betaNotice;

    float currentSaveCooldown = 0.0f;
    bool hasSavedForExit = false;
    bool isFastForwarding = false;
    // Named for a second, but the music waits a tenth of one.
    engine::WaitForSeconds waitforOneSecond{0.1};
    engine::WaitForEndOfFrame waitForEndOfFrame;

    // Mixer parameter in decibels; the record keeps the volume itself.
    void ChangeSoundVolume(float volume);
    void ChangeMusicVolume(float volume);
    // Runs the game at 40 times speed until amount seconds of game time passed.
    void StartFastForward(float amount);
    bool IsFastForwarding() const { return isFastForwarding; }
    void SetHasSavedForExit(bool state) { hasSavedForExit = state; }

    // Display settings, applied at start-up and from the settings screen.
    static void CheckBatterySaver();
    static void CheckKeepScreenAwake();

    // 20 log10(volume); -80 dB for silence. Volumes outside 0..1 (or NaN)
    // from a damaged record are taken to the nearest end first.
    static float VolumeToDecibels(float volume);
    static float ClampVolume(float volume);

    // Adds real seconds to the record's play time. The running sum is kept in
    // a double: a float field gaining a frame time per frame stops growing
    // after a few days of play.
    static void AddTimePlayed(double seconds);

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine PlayMusic();
    engine::Routine FastForward(float amount);
    void SetVolume(const char* parameter, float volume);
};

} // namespace game
