/*
 * Checks the conversion between decibels and gain and the mixer that uses it. A voice's final gain
 * is its own volume times the gain of its group, and the group's gain comes from a named parameter
 * in decibels. The tests set parameters and volumes on the mixer and read the result from a silent
 * output, which stands where the audio device would be. Time moves only through Update, so voices
 * end without real waiting.
 */
#include "engine/audio/AudioMath.h"
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::AudioClip;
using engine::AudioGroup;
using engine::AudioMixer;
using engine::SilentAudioOutput;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The gain is 10 to the power of dB/20: -20 dB gives 0.1 and -6.0206 dB gives 0.5. -80 dB is the
// floor and counts as full silence, so it gives 0 and not 0.0001.
TEST(AudioMathTest, DecibelsAndLinearGain)
{
    struct Case {
        float decibels;
        float linear;
    };
    for (const Case c : { Case { 0.0f, 1.0f }, Case { -6.0206f, 0.5f }, Case { -20.0f, 0.1f },
                          Case { 20.0f, 10.0f }, Case { -80.0f, 0.0f }, Case { -120.0f, 0.0f },
                          Case { kNaN, 0.0f } }) {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(engine::DecibelsToLinear(c.decibels), c.linear, 1e-5f);
    }
    // The way back has no logarithm for zero, negative or NaN gains, so these all give -80. So
    // does 1e-6, which would be -120 dB by the formula.
    for (const Case c : { Case { 0.0f, 1.0f }, Case { -6.0206f, 0.5f }, Case { -80.0f, 0.0f },
                          Case { -80.0f, 1e-6f }, Case { -80.0f, -0.5f }, Case { -80.0f, kNaN } }) {
        SCOPED_TRACE(c.linear);
        EXPECT_NEAR(engine::LinearToDecibels(c.linear), c.decibels, 1e-4f);
    }
}

// A silent clip of the given length. 100 samples per second keep it small: Clip(1.0) holds 100
// samples.
std::shared_ptr<const AudioClip> Clip(double seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->samples.assign(static_cast<std::size_t>(seconds * 100), 0.0f);
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest()
    {
        auto output = std::make_unique<SilentAudioOutput>();
        // The pointer is taken before the output is moved into the mixer, which owns it from then
        // on. It is of use only as long as the mixer keeps this output.
        silent = output.get();
        mixer = std::make_unique<AudioMixer>(std::move(output));
    }

    std::unique_ptr<AudioMixer> mixer;
    SilentAudioOutput* silent = nullptr;
};

TEST_F(AudioMixerTest, GameParametersExistAndTakeDecibels)
{
    // Starts at a value that no parameter has, so a GetFloat that returns true without writing
    // would be noticed.
    float value = 123.0f;
    for (const char* name : { AudioMixer::kSoundVolume, AudioMixer::kMusicVolume }) {
        ASSERT_TRUE(mixer->GetFloat(name, value));
        EXPECT_EQ(value, 0.0f);
    }
    EXPECT_EQ(std::string(AudioMixer::kSoundVolume), "SoundVolume");
    EXPECT_EQ(std::string(AudioMixer::kMusicVolume), "MusicVolume");

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -6.0206f));
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6.0206f);
    EXPECT_NEAR(mixer->GroupGain(AudioGroup::Music), 0.5f, 1e-5f);
    EXPECT_EQ(mixer->GroupGain(AudioGroup::Sound), 1.0f);

    // Out of range is held at the ends; NaN and unknown names change nothing.
    EXPECT_TRUE(mixer->SetFloat("SoundVolume", -300.0f));
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_FALSE(mixer->SetFloat("SoundVolume", kNaN));
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", value));
    EXPECT_EQ(value, -80.0f);
    // A failed GetFloat must leave the caller's variable alone, which the 7 makes visible.
    value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
    EXPECT_EQ(value, 7.0f);
}

// With music at half gain, voice 1 goes from 0.8 to 0.4, and to 0.25 when its own volume becomes
// 0.5. Changes reach voices that are already playing, and voice 2 is not affected by the music
// parameter.
TEST_F(AudioMixerTest, GroupParameterAttenuatesOnlyItsOwnVoices)
{
    const auto music = mixer->Play(Clip(10), AudioGroup::Music, 0.8f, true);
    const auto sound = mixer->Play(Clip(10), AudioGroup::Sound, 1.0f, false);
    ASSERT_TRUE(music && sound);
    // The silent output numbers its voices from 1 in order.
    EXPECT_FLOAT_EQ(silent->gain(1), 0.8f);
    EXPECT_FLOAT_EQ(silent->gain(2), 1.0f);

    mixer->SetFloat("MusicVolume", -6.0206f);
    EXPECT_NEAR(silent->gain(1), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(silent->gain(2), 1.0f);

    mixer->SetVolume(music, 0.5f);
    EXPECT_NEAR(silent->gain(1), 0.25f, 1e-5f);
    mixer->SetFloat("SoundVolume", -80.0f);
    EXPECT_EQ(silent->gain(2), 0.0f);
    EXPECT_TRUE(mixer->IsPlaying(sound)); // silent, but still running
}

TEST_F(AudioMixerTest, VoicesRunTheirLengthLoopOrStop)
{
    const auto once = mixer->Play(Clip(1.0), AudioGroup::Sound, 1.0f, false);
    const auto looped = mixer->Play(Clip(1.0), AudioGroup::Music, 1.0f, true);
    const auto stopped = mixer->Play(Clip(1.0), AudioGroup::Sound, 1.0f, true);
    // Without a clip there is no voice, and the returned handle tests as false.
    EXPECT_FALSE(mixer->Play(nullptr, AudioGroup::Sound, 1.0f, false));

    mixer->Stop(stopped);
    EXPECT_FALSE(mixer->IsPlaying(stopped));
    // The one-second voice is still running at 0.6 s and over at 1.2 s. The looped one passes its
    // end at the same moment and goes on.
    mixer->Update(0.6);
    EXPECT_TRUE(mixer->IsPlaying(once));
    mixer->Update(0.6);
    EXPECT_FALSE(mixer->IsPlaying(once));
    EXPECT_TRUE(mixer->IsPlaying(looped));
    // Ended and stopped voices are removed from the output, so just the looped one is left.
    EXPECT_EQ(silent->voiceCount(), 1u);

    // A new output (the desktop device) starts clean.
    mixer->SetOutput(std::make_unique<SilentAudioOutput>());
    // Voices do not move to the new output, and handles from before the change count as not
    // playing.
    EXPECT_FALSE(mixer->IsPlaying(looped));
    EXPECT_TRUE(mixer->IsPlaying(mixer->Play(Clip(1.0), AudioGroup::Sound, 1.0f, false)));
}

} // namespace
