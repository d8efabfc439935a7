#include "game/frame/services/SetInitVolumePrefab.h"

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"
#include "game/frame/GameController.h"
#include "game/save/SaveGameController.h"


namespace game {

std::string SetInitVolumePrefab::GetVersion() {
    std::string text(kVersionFormat);
    const std::string_view slot = "{0}";
    text.replace(text.find(slot), slot.size(), engine::AppInfo::version());
    return text;
}

void SetInitVolumePrefab::ChangeSoundVolume(double volume) {
    GameController* game = GameController::Instance();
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

void SetInitVolumePrefab::OnEnable() {
    UIPanel::OnEnable();
    if (soundSlider != nullptr) {
        soundSlider->SetValueWithoutNotify(SaveGameController::SoundVolume());
        soundSlider->onValueChanged.Add(this, &SetInitVolumePrefab::ChangeSoundVolume);
    }
    if (musicSlider != nullptr) {
        musicSlider->SetValueWithoutNotify(SaveGameController::MusicVolume());
        musicSlider->onValueChanged.Add(this, &SetInitVolumePrefab::ChangeMusicVolume);
    }
    if (version != nullptr) version->SetText(GetVersion());
}

void SetInitVolumePrefab::OnDisable() {
    if (soundSlider != nullptr) soundSlider->onValueChanged.Remove(this, &SetInitVolumePrefab::ChangeSoundVolume);
    if (musicSlider != nullptr) musicSlider->onValueChanged.Remove(this, &SetInitVolumePrefab::ChangeMusicVolume);
    if (version != nullptr) version->SetText("");
    UIPanel::OnDisable();
}

} // namespace game
