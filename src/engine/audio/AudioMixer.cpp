/*
 * Keeps a table of playing voices and passes their gains to an output that makes the sound. Play
 * starts a voice on the output and files it under an id of the mixer's own, which later calls look
 * up; an unknown or ended id is ignored. A change to a parameter or a voice's volume is pushed to
 * the output at once. Update must run regularly, since it moves the output's time on and drops
 * finished voices.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

static float ClampVolume(float volume)
{
    // NaN is caught first because std::clamp would pass it through.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

AudioMixer::AudioMixer(std::unique_ptr<AudioOutput> output)
    : parameters_ { { kSoundVolume, 0.0f }, { kMusicVolume, 0.0f } }
    , output_(output ? std::move(output) : std::make_unique<SilentAudioOutput>())
{
}

AudioMixer::~AudioMixer()
{
    StopAll();
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const
{
    for (const Parameter& parameter : parameters_)
        if (parameter.name == name)
            return &parameter;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels)
{
    const auto parameter = std::find_if(parameters_.begin(), parameters_.end(),
                                        [name](const Parameter& p) { return p.name == name; });
    if (parameter == parameters_.end() || std::isnan(decibels))
        return false;
    parameter->decibels = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
    // Gains are worked out again from the stored volume, so repeated changes don't build up.
    for (const auto& [id, voice] : voices_)
        if (ParameterOf(voice.group) == parameter->name)
            output_->SetGain(voice.outputVoice, GainOf(voice));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const
{
    const Parameter* parameter = Find(name);
    if (parameter == nullptr)
        return false;
    decibels = parameter->decibels;
    return true;
}

const char* AudioMixer::ParameterOf(AudioGroup group)
{
    return group == AudioGroup::Music ? kMusicVolume : kSoundVolume;
}

float AudioMixer::GroupGain(AudioGroup group) const
{
    // Find can't return null here: the constructor adds both names that ParameterOf returns, and
    // nothing removes them.
    return DecibelsToLinear(Find(ParameterOf(group))->decibels);
}

float AudioMixer::GainOf(const Voice& voice) const
{
    // A volume of 0.5 with the group at -20 dB gives 0.5 × 0.1 = 0.05.
    return voice.volume * GroupGain(voice.group);
}

VoiceHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip, AudioGroup group, float volume, bool loop)
{
    if (!clip)
        return {};
    Voice voice { 0, group, ClampVolume(volume) };
    voice.outputVoice = output_->Start(std::move(clip), GainOf(voice), loop);
    if (voice.outputVoice == 0)
        return {};
    // Ids start at 1 and carry on across outputs, so an old handle can't match a voice started
    // later on a new output.
    const std::uint64_t id = nextVoice_++;
    voices_.emplace(id, voice);
    return VoiceHandle { id };
}

void AudioMixer::Stop(VoiceHandle voice)
{
    const auto found = voices_.find(voice.id);
    if (found == voices_.end())
        return;
    output_->Stop(found->second.outputVoice);
    voices_.erase(found);
}

void AudioMixer::StopAll()
{
    for (const auto& [id, voice] : voices_)
        output_->Stop(voice.outputVoice);
    voices_.clear();
}

void AudioMixer::SetVolume(VoiceHandle voice, float volume)
{
    const auto found = voices_.find(voice.id);
    if (found == voices_.end())
        return;
    found->second.volume = ClampVolume(volume);
    output_->SetGain(found->second.outputVoice, GainOf(found->second));
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const
{
    const auto found = voices_.find(voice.id);
    return found != voices_.end() && output_->IsPlaying(found->second.outputVoice);
}

void AudioMixer::Update(double realSeconds)
{
    output_->Advance(realSeconds);
    // This comes after Advance, so voices that ended in this step go in the same call.
    std::erase_if(voices_, [this](const auto& item) { return !output_->IsPlaying(item.second.outputVoice); });
}

void AudioMixer::SetOutput(std::unique_ptr<AudioOutput> output)
{
    // Must come before the swap: the stored voice ids mean something only to the old output.
    StopAll();
    output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

} // namespace engine
