/*
 * Holds a clip and its settings, and at most one voice handle into a mixer it refers to weakly.
 * Each call locks the mixer first, so a mixer that is gone simply means no sound.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetOutput(const std::shared_ptr<AudioMixer>& mixer, AudioGroup group)
{
    // Stops first, while mixer_ is still the one that gave out voice_; another mixer could use the
    // same id for a different voice.
    Stop();
    mixer_ = mixer;
    group_ = group;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip)
{
    // Setting the same clip again leaves it playing.
    if (clip != clip_)
        Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (const auto mixer = mixer_.lock())
        mixer->SetVolume(voice_, volume_);
}

void AudioSource::Play()
{
    const auto mixer = mixer_.lock();
    const char* missing = !clip_ ? "no clip" : !mixer ? "no mixer" : !isActiveAndEnabled() ? "it is not active" : nullptr;
    if (missing != nullptr) {
        Log::Warning("audio source on \"" + gameObject().name() + "\" cannot play: " + missing);
        return;
    }
    // The old voice must end before its handle is overwritten, or a looping one could no longer be
    // stopped from here.
    mixer->Stop(voice_);
    voice_ = mixer->Play(clip_, group_, volume_, loop_);
}

void AudioSource::Stop()
{
    if (const auto mixer = mixer_.lock())
        mixer->Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const
{
    const auto mixer = mixer_.lock();
    return mixer && mixer->IsPlaying(voice_);
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine
