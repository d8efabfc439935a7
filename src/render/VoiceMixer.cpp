/*
 * Keeps the playing voices in a table by id and sums them into a stereo buffer on request. Start
 * adds an entry with a read position, Mix moves that position on and marks a voice done when its
 * clip runs out, and Collect later erases the marked ones. Until then a finished voice stays in
 * the table, though IsPlaying already answers false for it.
 */
#include "render/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace render {

// A rate of zero or less becomes 48000, so Start can divide by it.
VoiceMixer::VoiceMixer(int deviceRate) : rate_(deviceRate > 0 ? deviceRate : 48000) {}

engine::VoiceId VoiceMixer::Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) {
    // Id 0 means no voice, as next_ counts from 1. Mix relies on these checks: it reads frame 0,
    // takes channels - 1 and wraps by the length without testing again.
    if (!clip || clip->channels <= 0 || clip->sampleRate <= 0 || clip->frames() == 0) return 0;
    Voice voice;
    // Read before the clip is moved away below. A 24000 Hz clip on a 48000 Hz device steps by 0.5,
    // so each clip frame spans two output frames.
    voice.step = static_cast<double>(clip->sampleRate) / rate_;
    voice.clip = std::move(clip);
    voice.gain = gain;
    voice.loop = loop;
    const engine::VoiceId id = next_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void VoiceMixer::SetGain(engine::VoiceId voice, float gain) {
    if (const auto found = voices_.find(voice); found != voices_.end()) found->second.gain = gain;
}

void VoiceMixer::Stop(engine::VoiceId voice) { voices_.erase(voice); }

bool VoiceMixer::IsPlaying(engine::VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && !found->second.done;
}

void VoiceMixer::Collect() {
    std::erase_if(voices_, [](const auto& entry) { return entry.second.done; });
}

void VoiceMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    for (auto& [id, voice] : voices_) {
        if (voice.done) continue;
        const engine::AudioClip& clip = *voice.clip;
        const std::size_t length = clip.frames();
        const auto channels = static_cast<std::size_t>(clip.channels);
        const float* samples = clip.samples.data();
        // One sample of frame f on side s (mono clips give both sides the same).
        auto sample = [&](std::size_t f, std::size_t side) {
            // A clip with more than two channels is heard through its first two.
            return samples[f * channels + std::min(side, channels - 1)];
        };
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= static_cast<double>(length)) {
                if (!voice.loop) {
                    // Only marked here: erasing would break the loop over voices_ and could free
                    // the clip inside Mix.
                    voice.done = true;
                    break;
                }
                // Keeps the fraction past the end, so a loop does not drift: with 100 frames,
                // position 100.5 becomes 0.5. It also holds when one step is longer than the clip.
                voice.position = std::fmod(voice.position, static_cast<double>(length));
            }
            const auto f0 = static_cast<std::size_t>(voice.position);
            const float t = static_cast<float>(voice.position - static_cast<double>(f0));
            // The frame after the last is the first when looping, silence otherwise.
            const bool hasNext = f0 + 1 < length || voice.loop;
            const std::size_t f1 = f0 + 1 < length ? f0 + 1 : 0;
            for (std::size_t side = 0; side < 2; ++side) {
                const float a = sample(f0, side);
                const float b = hasNext ? sample(f1, side) : 0.0f;
                // Position 3.25 takes three quarters of frame 3 and one quarter of frame 4.
                out[static_cast<std::size_t>(i) * 2 + side] += (a + (b - a) * t) * voice.gain;
            }
            voice.position += voice.step;
        }
    }
    // Several loud voices at once clip rather than wrap.
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace render
