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

#include <future>
#include <utility>

namespace game {

engine::VoiceHandle GameSounds::Play(SoundEffect effect) {
    GameSounds* player = Instance();
    return player != nullptr ? player->PlayHere(effect) : engine::VoiceHandle{};
}

engine::VoiceHandle GameSounds::PlayHere(SoundEffect effect) {
    if (mixer == nullptr || sounds == nullptr || !isActiveAndEnabled()) return {};
    const auto index = static_cast<std::size_t>(effect);
    // Real time: a fast-forward must not turn one chime into a roll of them.
    const double now = engine::Time::Instance().unscaledTime();
    if (played_[index] && now - lastStart_[index] < kRepeatGap) return {};
    const engine::VoiceHandle voice = mixer->Play(sounds->Effect(effect), engine::AudioGroup::Sound, 1.0f, false);
    if (voice) {
        played_[index] = true;
        lastStart_[index] = now;
    }
    return voice;
}

void GameSounds::Bought() {
    if (BaseAutoBuyerSO::IsAutomating()) return;
    PlayHere(SoundEffect::Purchase);
}

void GameSounds::OnEnable() {
    engine::Button::onAnyClick.Add(this, &GameSounds::Click);
    EventsController::AutobuyerLevelBought.Add(this, &GameSounds::Bought);
    EventsController::PowerUpgraded.Add(this, &GameSounds::Bought);
    EventsController::MultiUpgraded.Add(this, &GameSounds::Bought);
    EventsController::UpdateGearUpgrades.Add(this, &GameSounds::Bought);
    ItemEventController::UpdateItemLevel.Add(this, &GameSounds::ItemUpgraded);
    ItemEventController::UpdateItemQty.Add(this, &GameSounds::ItemAwarded);
    PrestigeEventController::Prestiged.Add(this, &GameSounds::Prestiged);
}

void GameSounds::OnDisable() {
    engine::Button::onAnyClick.Remove(this, &GameSounds::Click);
    EventsController::AutobuyerLevelBought.Remove(this, &GameSounds::Bought);
    EventsController::PowerUpgraded.Remove(this, &GameSounds::Bought);
    EventsController::MultiUpgraded.Remove(this, &GameSounds::Bought);
    EventsController::UpdateGearUpgrades.Remove(this, &GameSounds::Bought);
    ItemEventController::UpdateItemLevel.Remove(this, &GameSounds::ItemUpgraded);
    ItemEventController::UpdateItemQty.Remove(this, &GameSounds::ItemAwarded);
    PrestigeEventController::Prestiged.Remove(this, &GameSounds::Prestiged);
}

namespace {

using MusicClip = std::shared_ptr<const engine::AudioClip>;

void AddPlayer(FrameSceneSetup& setup, std::shared_ptr<const SoundBank> sounds) {
    if (setup.mixer == nullptr) setup.mixer = std::make_shared<engine::AudioMixer>();
    setup.mainSceneContent.push_back([mixer = setup.mixer, sounds = std::move(sounds)](engine::Scene&) {
        auto& player = engine::GameObject::Create("GameSounds").AddComponent<GameSounds>();
        player.mixer = mixer;
        player.sounds = sounds;
    });
}

} // namespace

void AddGameSounds(FrameSceneSetup& setup) {
    std::shared_future<MusicClip> music =
        std::async(std::launch::async, [] { return std::make_shared<const engine::AudioClip>(MakeMusic()); }).share();
    AddPlayer(setup, SoundBank::MakeEffects());
    // Built after the frame's own objects: its music source is there to take the clip.
    setup.mainSceneContent.push_back([music = std::move(music)](engine::Scene&) {
        engine::GameObject* frame = engine::GameObject::Find(FrameScenes::kGameControllerName);
        GameController* game = frame != nullptr ? frame->GetComponent<GameController>() : nullptr;
        if (game != nullptr && game->gameMusic != nullptr) game->gameMusic->SetClip(music.get());
    });
}

void AddGameSounds(FrameSceneSetup& setup, std::shared_ptr<const SoundBank> sounds) {
    setup.music = sounds->music;
    AddPlayer(setup, std::move(sounds));
}

} // namespace game
