#pragma once

// Decibels and linear gain, in one place. The mixer's parameters are in
// decibels; -80 dB and below is silence.

namespace engine {

inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 10^(dB/20); 0 at -80 dB and below, and for NaN.
float DecibelsToLinear(float decibels);

// 20 log10(gain); -80 dB for 0, for anything that would come out lower, and
// for NaN or a negative gain.
float LinearToDecibels(float gain);

} // namespace engine
