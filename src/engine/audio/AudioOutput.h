#pragma once

// Where the mixer's voices become sound. The desktop build puts an SDL device
// behind this; without one the silent output keeps time so that voices still
// start, run their length and end. Called from the main thread only.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

using VoiceId = std::uint64_t; // 0 is no voice

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays clip from its start at a linear gain; 0 when it cannot.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once stopped or, without loop, once the clip has run out.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Real time passed; for outputs that keep no clock of their own.
    virtual void Advance(double /*seconds*/) {}
};

class SilentAudioOutput : public AudioOutput {
public:
    VoiceId Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override;

    // What a device would be playing now (tests).
    std::size_t voiceCount() const { return voices_.size(); }
    float gain(VoiceId voice) const; // 0 for no such voice

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float gain = 1.0f;
        bool loop = false;
        double remaining = 0.0;
    };
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

} // namespace engine
