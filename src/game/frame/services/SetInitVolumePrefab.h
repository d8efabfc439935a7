#pragma once

// SetInitVolumePrefab: the volume popup of a run that began on a new record.
// The sliders start where the sound is (the mixer's levels, which a new
// record's stored 0 does not describe) and move the volumes through the game
// controller; the label shows the app version.
//
// The screens lay its card out and hand the template in with SetTemplate at
// start; without one the core builds a bare tree of the same widgets.

#include "engine/pool/Pool.h"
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

    // The volume (0..1) `parameter` of the game controller's mixer plays at
    // now; `fallback` when there is no mixer to ask.
    static float HeardVolume(const char* parameter, float fallback);

    // The template the frame builds its panel from: the one set with
    // SetTemplate, else DefaultTemplate. nullptr goes back to the default;
    // the template must outlive its use.
    static const engine::PoolTemplate& Template();
    static void SetTemplate(const engine::PoolTemplate* tmpl);
    // The close button, both sliders and the version, unplaced.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
