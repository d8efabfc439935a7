/*
 * Converts between decibels and linear amplitude gain, with one shared floor at which sound counts
 * as silence.
 */
#include "engine/audio/AudioMath.h"

#include <cmath>

namespace engine {

float DecibelsToLinear(float decibels)
{
    if (!(decibels > kSilenceDecibels)) // also NaN
        return 0.0f;
    // For example, -20 dB gives 10^-1 = 0.1, and 0 dB gives 1.
    return static_cast<float>(std::pow(10.0, static_cast<double>(decibels) / 20.0));
}

float LinearToDecibels(float gain)
{
    if (!(gain > 0.0f))
        return kSilenceDecibels;
    const float decibels = static_cast<float>(20.0 * std::log10(static_cast<double>(gain)));
    return decibels < kSilenceDecibels ? kSilenceDecibels : decibels;
}

} // namespace engine
