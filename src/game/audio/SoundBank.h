#pragma once

// The game's own sounds, made in code with the engine's synthesizer: the
// music, a calm music-box loop over slow chords with a clock's tick on every
// beat, and the short effects of buttons, purchases, refusals, prestige and
// item awards. Made once at start; the same every time.

#include "engine/audio/AudioClip.h"

#include <array>
#include <cstddef>
#include <memory>

namespace game {

enum class SoundEffect { Click, Purchase, Refusal, Prestige, ItemAward };
inline constexpr std::size_t kSoundEffectCount = 5;

// "Click", "Purchase", ...: the clip's name.
const char* SoundEffectName(SoundEffect effect);

// 48 s of stereo at 44.1 kHz, made to be played in a loop.
engine::AudioClip MakeMusic();
// Mono, ending in silence.
engine::AudioClip MakeSoundEffect(SoundEffect effect);

struct SoundBank {
    std::shared_ptr<const engine::AudioClip> music;
    std::array<std::shared_ptr<const engine::AudioClip>, kSoundEffectCount> effects;

    // Everything; or the effects only, the music left to be made apart.
    static std::shared_ptr<const SoundBank> Make();
    static std::shared_ptr<SoundBank> MakeEffects();
    const std::shared_ptr<const engine::AudioClip>& Effect(SoundEffect effect) const {
        return effects[static_cast<std::size_t>(effect)];
    }
};

} // namespace game
