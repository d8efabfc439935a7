#pragma once

// The mixer: named volume parameters in decibels, and the voices that play
// through it. Each voice belongs to a group whose parameter attenuates it:
// sound effects under "SoundVolume", music under "MusicVolume". A voice's
// gain is its own volume (0..1) times the group's parameter as a linear gain,
// and follows both as they change. Main thread only.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AudioGroup { Sound, Music };

struct VoiceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(VoiceHandle, VoiceHandle) = default;
};

class AudioMixer {
public:
    static constexpr const char* kSoundVolume = "SoundVolume";
    static constexpr const char* kMusicVolume = "MusicVolume";

    // Silent output unless one is given. Both parameters start at 0 dB.
    explicit AudioMixer(std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // False for an unknown name or a NaN, which leave the parameter as it
    // was. Values are kept within -80..+20 dB.
    bool SetFloat(std::string_view name, float decibels);
    // False for an unknown name; value is then left alone.
    bool GetFloat(std::string_view name, float& decibels) const;

    static const char* ParameterOf(AudioGroup group);
    float GroupGain(AudioGroup group) const;

    // Starts clip from its beginning; an empty handle when nothing plays
    // (no clip, or the output refused it). volume is clamped to 0..1.
    VoiceHandle Play(std::shared_ptr<const AudioClip> clip, AudioGroup group, float volume, bool loop);
    void Stop(VoiceHandle voice);
    void StopAll();
    void SetVolume(VoiceHandle voice, float volume);
    bool IsPlaying(VoiceHandle voice) const;

    // Once per frame with the real frame time: lets the output keep time and
    // forgets voices that ended.
    void Update(double realSeconds);

    // Replaces the output (the desktop build brings its device); voices of
    // the old output stop.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() const { return *output_; }

private:
    struct Parameter {
        std::string name;
        float decibels = 0.0f;
    };
    struct Voice {
        VoiceId outputVoice = 0;
        AudioGroup group = AudioGroup::Sound;
        float volume = 1.0f;
    };

    const Parameter* Find(std::string_view name) const;
    float GainOf(const Voice& voice) const;

    std::vector<Parameter> parameters_;
    std::unique_ptr<AudioOutput> output_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::uint64_t nextVoice_ = 1;
};

} // namespace engine
