/*
 * Plays sound effects in answer to game and button events, and swaps the music in once a
 * background task has made it. AddGameSounds prepares the setup and queues a callback that creates
 * the player in the main scene. From then on OnEnable and OnDisable hook and unhook the handlers,
 * while Update polls the music future until it delivers.
 */
#include "game/audio/GameSounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/events/EventsController.h"
#include "game/frame/FrameScenes.h"
#include "game/frame/GameController.h"
#include "game/items/ItemEventController.h"
#include "game/prestige/PrestigeEventController.h"

#include <chrono>
#include <future>
#include <utility>

namespace game {

using MusicClip = GameSounds::MusicClip;

engine::VoiceHandle GameSounds::Play(SoundEffect effect) {
    GameSounds* player = Instance();
    return player != nullptr ? player->PlayHere(effect) : engine::VoiceHandle{};
}

engine::VoiceHandle GameSounds::PlayHere(SoundEffect effect) {
    if (mixer == nullptr || sounds == nullptr || !isActiveAndEnabled()) return {};
    const auto index = static_cast<std::size_t>(effect);
    // Real time: a fast-forward must not turn one chime into a roll of them.
    const double now = engine::Time::Instance().unscaledTime();
    // The played_ flag marks effects that have started before, so the first play of each is not
    // measured against a start time that was never recorded.
    if (played_[index] && now - lastStart_[index] < kRepeatGap) return {};
    const engine::VoiceHandle voice = mixer->Play(sounds->Effect(effect), engine::AudioGroup::Sound, 1.0f, false);
    // Only a voice that really started opens the repeat gap; a failed attempt doesn't silence the
    // next one.
    if (voice) {
        played_[index] = true;
        lastStart_[index] = now;
    }
    return voice;
}

void GameSounds::Bought() {
    // Purchases made by automation stay silent; only the others chime.
    if (BaseAutoBuyerSO::IsAutomating()) return;
    PlayHere(SoundEffect::Purchase);
}

void GameSounds::Update() {
    // A zero wait only polls, so a frame never blocks on the music. An empty future, as left below
    // or passed with a ready-made bank, ends here at once.
    if (!music.valid() || music.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Copied out before the future is reset, because get() on a shared future returns a reference
    // into the state that the reset may free.
    const MusicClip clip = music.get();
    music = {};
    GameController* game = GameController::Instance();
    engine::AudioSource* source = game != nullptr ? game->gameMusic : nullptr;
    if (source == nullptr || clip == nullptr || source->clip() == clip) return;
    // The stand-in's silence may be playing already: the music then starts
    // from its beginning in its place.
    const bool playing = source->isPlaying();
    source->SetClip(clip);
    if (playing) source->Play();
}

void GameSounds::OnEnable() { Listen(true); }

void GameSounds::OnDisable() { Listen(false); }

// One list for both ways, so that every handler added is also taken away.
void GameSounds::Listen(bool on) {
    // Generic in both parameters, since the events and their handlers differ in type.
    const auto hook = [this, on](auto& event, auto method) {
        if (on)
            event.Add(this, method);
        else
            event.Remove(this, method);
    };
    hook(engine::Button::onAnyClick, &GameSounds::Click);
    hook(EventsController::AutobuyerLevelBought, &GameSounds::Bought);
    hook(EventsController::PowerUpgraded, &GameSounds::Bought);
    hook(EventsController::MultiUpgraded, &GameSounds::Bought);
    hook(EventsController::UpdateGearUpgrades, &GameSounds::Bought);
    hook(ItemEventController::UpdateItemLevel, &GameSounds::ItemUpgraded);
    hook(ItemEventController::UpdateItemQty, &GameSounds::ItemAwarded);
    hook(PrestigeEventController::Prestiged, &GameSounds::Prestiged);
}

namespace {

void AddPlayer(FrameSceneSetup& setup, std::shared_ptr<const SoundBank> sounds, std::shared_future<MusicClip> music) {
    // A mixer already in the setup is kept, so the effects play through the same one as its other
    // users.
    if (setup.mixer == nullptr) setup.mixer = std::make_shared<engine::AudioMixer>();
    setup.mainSceneContent.push_back(
        [mixer = setup.mixer, sounds = std::move(sounds), music = std::move(music)](engine::Scene&) {
            auto& player = engine::GameObject::Create("GameSounds").AddComponent<GameSounds>();
            // The captures are copied, not moved, so the callback still holds them after it has
            // run.
            player.mixer = mixer;
            player.sounds = sounds;
            player.music = music;
        });
}

} // namespace

void AddGameSounds(FrameSceneSetup& setup) {
    // Sharing makes the result copyable, so the callback and the player can both hold it.
    // Releasing the last copy waits for a task still running, as std::async specifies.
    std::shared_future<MusicClip> music =
        std::async(std::launch::async, [] { return std::make_shared<const engine::AudioClip>(MakeMusic()); }).share();
    // A tenth of a second of silence stands in, looping, until the music is made.
    auto silence = std::make_shared<engine::AudioClip>();
    silence->name = "Silence";
    silence->channels = 2;
    // A tenth of the rate in frames, times two channels: 48000 would give 4800 * 2 = 9600 samples.
    silence->samples.assign(static_cast<std::size_t>(silence->sampleRate / 10 * 2), 0.0f);
    setup.music = std::move(silence);
    // The effects are made right here on the calling thread; only the music is left to the
    // background.
    AddPlayer(setup, SoundBank::MakeEffects(), std::move(music));
}

void AddGameSounds(FrameSceneSetup& setup, std::shared_ptr<const SoundBank> sounds) {
    // Read before `sounds` is moved from on the next line; the bank must not be null. With the
    // music already at hand, the player gets an empty future.
    setup.music = sounds->music;
    AddPlayer(setup, std::move(sounds), {});
}

} // namespace game
