#pragma once
// Mixes the playing voices into interleaved stereo float frames at the
// device's rate: mono clips go to both sides, clips of another rate are
// resampled linearly, gains follow at once. It knows nothing of SDL; the
// audio output locks around it, since the device pulls from its own thread.

#include "engine/audio/AudioOutput.h"

#include <memory>
#include <unordered_map>

namespace render {

class VoiceMixer {
public:
    explicit VoiceMixer(int deviceRate);

    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop);
    void SetGain(engine::VoiceId voice, float gain);
    void Stop(engine::VoiceId voice);
    bool IsPlaying(engine::VoiceId voice) const;
    // Forgets voices that ran out (not from the device thread: it frees).
    void Collect();

    // Adds nothing but writes: `out` gets `frames` stereo frames, silence
    // where nothing plays. Allocation-free.
    void Mix(float* out, int frames);

    int deviceRate() const { return rate_; }
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> clip;
        float gain = 1.0f;
        bool loop = false;
        bool done = false;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per device frame
    };

    int rate_;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    engine::VoiceId next_ = 1;
};

}  // namespace render
