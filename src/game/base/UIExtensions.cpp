/*
 * Passes slider values and maximums through one shared scaling step.
 */
#include "game/base/UIExtensions.h"

#include "engine/ui/Slider.h"

namespace game {

namespace {
// 1e39 becomes about 2.94, while the bound itself passes unchanged.
double Scaled(double value) { return value > UIExtensions::kLargestFloat ? value / UIExtensions::kLargestFloat : value; }
} // namespace

void UIExtensions::SetValue(engine::Slider& slider, double value) { slider.SetValue(Scaled(value)); }
void UIExtensions::SetMaxValue(engine::Slider& slider, double value) { slider.SetMaxValue(Scaled(value)); }

} // namespace game
