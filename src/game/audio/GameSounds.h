#pragma once

// GameSounds: the main scene's player of sound effects. It plays the click
// of every button, the chime of every purchase the player makes (levels,
// upgrades, item grades), the item award and the prestige flourish, all
// through "SoundVolume", and lets screens play any effect by name:
//
//   GameSounds::Play(SoundEffect::Refusal);   // the buy button could not buy
//
// Effects are played on the mixer directly, not through a source of the
// scene: several may overlap, and the prestige flourish goes on while the
// scene it started in is torn down. Without a device they play silently.
//
// The program puts the sounds into the game with one call before it
// registers the scenes:
//
//   game::FrameSceneSetup setup;
//   setup.mixer = mixer;
//   game::AddGameSounds(setup);    // the music, and this player in the main scene

#include "engine/audio/AudioMixer.h"
#include "game/audio/SoundBank.h"
#include "game/base/Singleton.h"

#include <array>
#include <future>
#include <memory>

namespace game {

class BaseItemSO;
struct FrameSceneSetup;

class GameSounds : public Singleton<GameSounds> {
public:
    // One purchase can raise two events (an item grade that also upgrades an
    // autobuyer), and a held button buys every frame: the same effect again
    // within this many seconds of real time is dropped.
    static constexpr double kRepeatGap = 0.06;

    using MusicClip = std::shared_ptr<const engine::AudioClip>;

    std::shared_ptr<engine::AudioMixer> mixer;
    std::shared_ptr<const SoundBank> sounds;
    // The music while it is still being made: once it is, it goes to the
    // game's music source in place of the stand-in there.
    std::shared_future<MusicClip> music;

    // Plays the effect once through "SoundVolume"; nothing (and no warning)
    // when the scene has no player, as in the loading scene and the tools.
    static engine::VoiceHandle Play(SoundEffect effect);

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    engine::VoiceHandle PlayHere(SoundEffect effect);
    void Click() { PlayHere(SoundEffect::Click); }
    void Bought();
    void ItemAwarded(BaseItemSO*) { PlayHere(SoundEffect::ItemAward); }
    void ItemUpgraded(BaseItemSO*) { PlayHere(SoundEffect::Purchase); }
    void Prestiged() { PlayHere(SoundEffect::Prestige); }

    std::array<double, kSoundEffectCount> lastStart_{};
    std::array<bool, kSoundEffectCount> played_{};
};

// Makes the game's sounds and puts them into the scenes of `setup`: the music
// for the main scene's music source, and a GameSounds in the main scene. Makes
// the mixer when the setup has none yet, so both play through the same one.
// The effects are made at once, in a few milliseconds; the music, about a
// tenth of a second of work, on a worker thread: nothing waits for it. Until
// it is done, the music source loops a short silence, and the music takes
// its place in the first frame after it is ready.
void AddGameSounds(FrameSceneSetup& setup);
// The same with sounds made beforehand (tests make them once for many).
void AddGameSounds(FrameSceneSetup& setup, std::shared_ptr<const SoundBank> sounds);

} // namespace game
