#pragma once

// Controls the popups need beside the look's builders: a slider and a
// labelled check box, sized for a row or a column of a popup's body like the
// look's own widgets.
//
//   engine::GameObject& row = look::Row("Sound", *popup.body);
//   engine::Slider& sound = popups::Slider(row, "SoundSlider");
//   engine::Toggle& box = popups::CheckBox(*popup.body, "DontShowAgain", "Don't show again");

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <string_view>

namespace game::popups {

constexpr float kSliderHeight = 28.0f;
constexpr float kCheckBoxSize = 36.0f;

// A 0..1 slider, flexible in width: a track, a fill in the progress colour
// and a round handle.
engine::Slider& Slider(engine::GameObject& parent, const char* name, float height = kSliderHeight);

// A row of a caption of the given width and a slider taking the rest.
engine::Slider& SliderRow(engine::GameObject& body, const char* name, const char* caption, const char* sliderName,
                          float captionWidth, float rowHeight);

// A row with a box and its caption; a tap anywhere on the row flips it.
engine::Toggle& CheckBox(engine::GameObject& parent, const char* name, std::string_view caption);

}  // namespace game::popups
