/*
 * Plays nothing, but keeps a table of voices with the seconds each has left. Time moves only
 * through Advance, which counts voices without loop down and removes them at zero; being in the
 * table is what counts as playing.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

VoiceId SilentAudioOutput::Start(std::shared_ptr<const AudioClip> clip, float gain, bool loop)
{
    if (!clip)
        return 0;
    const VoiceId id = next_++;
    const double length = clip->length();
    // A clip of zero length still gets a voice, which lasts until the next Advance.
    voices_[id] = Voice { std::move(clip), gain, loop, length };
    return id;
}

void SilentAudioOutput::SetGain(VoiceId voice, float gain)
{
    if (const auto found = voices_.find(voice); found != voices_.end())
        found->second.gain = gain;
}

void SilentAudioOutput::Stop(VoiceId voice)
{
    voices_.erase(voice);
}

bool SilentAudioOutput::IsPlaying(VoiceId voice) const
{
    return voices_.contains(voice);
}

void SilentAudioOutput::Advance(double seconds)
{
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        if (!voice.loop) {
            voice.remaining -= seconds;
            if (voice.remaining <= 0.0) {
                // erase returns the next entry, so the loop must not step again.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

float SilentAudioOutput::gain(VoiceId voice) const
{
    const auto found = voices_.find(voice);
    return found == voices_.end() ? 0.0f : found->second.gain;
}

} // namespace engine
