#pragma once

// SetInitVolumePrefab: the volume popup of a run that began on a new record.
// The sliders start at the stored volumes and move them through the game
// controller; the label shows the app version.

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/base/UIPanel.h"

#include <string>
#include <string_view>

namespace game {

class SetInitVolumePrefab : public UIPanel<SetInitVolumePrefab> {
public:
    static constexpr std::string_view kVersionFormat = "V.{0}";

    engine::Slider* soundSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Label* version = nullptr;

    // "V." and the app version.
    static std::string GetVersion();

    void ChangeSoundVolume(double volume);
    void ChangeMusicVolume(double volume);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
