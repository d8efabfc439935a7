#pragma once
// Sound through an SDL audio device: stereo float at the device's rate, the
// voices mixed on SDL's audio thread. OpenAudioOutput() gives the game its
// output: this one when a device opens, the engine's silent output (which
// still keeps time) when there is none.

#include "engine/audio/AudioOutput.h"
#include "render/VoiceMixer.h"

#include <memory>
#include <string>

namespace render {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Null, with the reason in `error`, when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open(std::string* error = nullptr);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float gain, bool loop) override;
    void SetGain(engine::VoiceId voice, float gain) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    // Frees voices that ran out; the device keeps its own clock.
    void Advance(double seconds) override;

    int deviceRate() const { return mixer_.deviceRate(); }

private:
    SdlAudioOutput();
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned device_ = 0;
    VoiceMixer mixer_;
};

// The device's output, or silence, logging nothing (Open gives the reason).
std::unique_ptr<engine::AudioOutput> OpenAudioOutput();

}  // namespace render
