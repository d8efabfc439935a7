#pragma once

// A scene component that plays one clip through a mixer group. It plays only
// while its object is active and the component enabled; disabling or
// destroying it stops the sound.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    // The mixer is not owned: the source plays nothing once it is gone.
    void SetOutput(const std::shared_ptr<AudioMixer>& mixer, AudioGroup group);
    AudioGroup outputGroup() const { return group_; }

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    // 0..1; a playing clip follows at once.
    void SetVolume(float volume);

    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }

    // From the start, also when already playing. Warns and does nothing
    // without a clip or a mixer, or while the component is not active.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::weak_ptr<AudioMixer> mixer_;
    AudioGroup group_ = AudioGroup::Sound;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    VoiceHandle voice_;
};

} // namespace engine
