/*
 * Runs the volume popup. On enable it reads the levels the mixer plays at, writes them to the save
 * record, presets the sliders and only then listens to them; on disable it unhooks. Slider moves
 * are passed on to the game controller. DefaultTemplate describes a bare widget tree, which the
 * seam falls back to when no other template is set.
 */
#include "game/frame/services/SetInitVolumePrefab.h"

#include "engine/app/AppInfo.h"
#include "engine/audio/AudioMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PopupWidgets.h"
#include "game/frame/GameController.h"
#include "game/save/SaveGameController.h"

namespace game {

std::string SetInitVolumePrefab::GetVersion() {
    std::string text(kVersionFormat);
    const std::string_view slot = "{0}";
    // The format must contain the slot, since replace throws when given npos as position. Version
    // 1.2 turns "V.{0}" into "V.1.2".
    text.replace(text.find(slot), slot.size(), engine::AppInfo::version());
    return text;
}

void SetInitVolumePrefab::ChangeSoundVolume(double volume) {
    GameController* game = GameController::Instance();
    // Without a controller the move is logged and dropped: the slider stays where the player put
    // it, but no volume changes.
    if (game == nullptr) {
        engine::Log::Error("SetInitVolumePrefab: no game controller to take the sound volume");
        return;
    }
    game->ChangeSoundVolume(static_cast<float>(volume));
}

void SetInitVolumePrefab::ChangeMusicVolume(double volume) {
    GameController* game = GameController::Instance();
    if (game == nullptr) {
        engine::Log::Error("SetInitVolumePrefab: no game controller to take the music volume");
        return;
    }
    game->ChangeMusicVolume(static_cast<float>(volume));
}

float SetInitVolumePrefab::HeardVolume(const char* parameter, float fallback) {
    const GameController* game = GameController::Instance();
    float decibels = 0.0f;
    // The tests run left to right, so each pointer is checked before it is used. A parameter the
    // mixer cannot report also ends in the fallback.
    if (game == nullptr || game->soundAudioMixer == nullptr || !game->soundAudioMixer->GetFloat(parameter, decibels))
        return GameController::ClampVolume(fallback);
    // The mixer works in decibels, the sliders in linear volume: 0 dB becomes 1 and -20 dB becomes
    // 0.1. The clamp brings a level above 0 dB back into the slider's range.
    return GameController::ClampVolume(engine::DecibelsToLinear(decibels));
}

void SetInitVolumePrefab::OnEnable() {
    UIPanel::OnEnable();
    // A new record stores 0 for both volumes while the mixer still plays at
    // its own levels. The record takes what the player hears now, so that
    // the sliders start there and closing the panel untouched keeps the
    // sound at the next start instead of muting it. The mixer is left alone.
    const float sound = HeardVolume(engine::AudioMixer::kSoundVolume, SaveGameController::SoundVolume());
    const float music = HeardVolume(engine::AudioMixer::kMusicVolume, SaveGameController::MusicVolume());
    SaveGameController::SetSoundVolume(sound);
    SaveGameController::SetMusicVolume(music);
    if (soundSlider != nullptr) {
        // Set silently and before the handler is added, so that presetting the slider is not taken
        // for a player's move and sent on to the controller.
        soundSlider->SetValueWithoutNotify(sound);
        soundSlider->onValueChanged.Add(this, &SetInitVolumePrefab::ChangeSoundVolume);
    }
    if (musicSlider != nullptr) {
        musicSlider->SetValueWithoutNotify(music);
        musicSlider->onValueChanged.Add(this, &SetInitVolumePrefab::ChangeMusicVolume);
    }
    if (version != nullptr) version->SetText(GetVersion());
}

void SetInitVolumePrefab::OnDisable() {
    // Undoes what OnEnable added; otherwise a panel that is enabled again would have its handlers
    // registered twice.
    if (soundSlider != nullptr) soundSlider->onValueChanged.Remove(this, &SetInitVolumePrefab::ChangeSoundVolume);
    if (musicSlider != nullptr) musicSlider->onValueChanged.Remove(this, &SetInitVolumePrefab::ChangeMusicVolume);
    if (version != nullptr) version->SetText("");
    UIPanel::OnDisable();
}

namespace {
popup::TemplateSeam seam{&SetInitVolumePrefab::DefaultTemplate};
} // namespace

const engine::PoolTemplate& SetInitVolumePrefab::Template() { return seam.Get(); }

void SetInitVolumePrefab::SetTemplate(const engine::PoolTemplate* tmpl) { seam.Set(tmpl); }

const engine::PoolTemplate& SetInitVolumePrefab::DefaultTemplate() {
    using engine::GameObject;
    using popup::Bare;
    // Made on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The lambda creates the widgets first, because the panel's pointers are then set to
    // them.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("SetInitVolumePrefab", [](GameObject* parent) -> GameObject& {
            GameObject& root = GameObject::CreateUI("SetInitVolumePrefab", parent);
            engine::Button& close = Bare<engine::Button>(root, "CloseButton");
            engine::Slider& sound = Bare<engine::Slider>(root, "SoundSlider");
            engine::Slider& music = Bare<engine::Slider>(root, "MusicSlider");
            engine::Label& label = Bare<engine::Label>(root, "Version");
            auto& panel = root.AddComponent<SetInitVolumePrefab>();
            panel.closeButton = &close;
            panel.soundSlider = &sound;
            panel.musicSlider = &music;
            panel.version = &label;
            return root;
        });
    return tmpl;
}

} // namespace game
