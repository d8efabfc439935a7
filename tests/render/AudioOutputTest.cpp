// The mixing of voices (without a device) and the choice between the SDL
// device and silence.

#include "support/EngineFixture.h"

#include "render/SdlAudioOutput.h"
#include "render/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

// Samples are interleaved by channel, so four values with two channels make two frames. Nothing is
// checked here, which lets tests build clips with no samples or a rate of 0.
std::shared_ptr<engine::AudioClip> Clip(int rate, int channels, std::vector<float> samples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "test";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

std::vector<float> Mix(render::VoiceMixer& mixer, int frames) {
    // The output is interleaved stereo, two floats per frame. It is filled with 99 so that a
    // sample the mixer fails to write shows up instead of passing for silence.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixerTest, MonoGoesToBothSidesAtItsGainAndEnds) {
    render::VoiceMixer mixer(48000);
    const engine::VoiceId voice = mixer.Start(Clip(48000, 1, {0.5f, -0.5f}), 0.5f, false);
    ASSERT_NE(voice, 0u);
    // Both clip frames are halved by the gain, 0.5 to 0.25 and -0.5 to -0.25, and the third frame
    // lies past the end, so it is silent.
    EXPECT_EQ(Mix(mixer, 3), (std::vector<float>{0.25f, 0.25f, -0.25f, -0.25f, 0.0f, 0.0f}));
    // The voice already counts as ended after the mix; the check that the mixer no longer holds it
    // comes after Collect.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Collect();
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(VoiceMixerTest, StereoKeepsItsSidesAndLoopsWrapAround) {
    render::VoiceMixer mixer(48000);
    const engine::VoiceId voice = mixer.Start(Clip(48000, 2, {0.1f, 0.2f, 0.3f, 0.4f}), 1.0f, true);
    // The clip has two frames, so the third one asked for is the first again.
    const std::vector<float> out = Mix(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.3f);
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.2f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Stopping takes effect at once, without another mix in between.
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{0.0f, 0.0f}));
}

TEST(VoiceMixerTest, OtherRatesAreResampledAndGainFollowsAtOnce) {
    render::VoiceMixer mixer(48000);
    // Half the device's rate: each clip frame lasts two device frames, with
    // the one between interpolated.
    const engine::VoiceId voice = mixer.Start(Clip(24000, 1, {0.0f, 1.0f}), 1.0f, false);
    // The clip advances 24000 / 48000 = 0.5 frames per device frame, so the two outputs are read
    // at positions 0 and 0.5, giving 0 and 0.5. Even indexes are the left side.
    std::vector<float> out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    mixer.SetGain(voice, 0.5f);
    // Mixing resumes at position 1, where 1.0 times the new gain is 0.5. Position 1.5 is halfway
    // from 1.0 to silence, so 0.5 times the gain gives 0.25.
    out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);  // fading towards the silence after the end
    // Four device frames have brought the voice to position 2, the end of the clip; one more mix
    // runs before it is expected to have ended.
    Mix(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(VoiceMixerTest, LoudVoicesClipInsteadOfOverflowingAndEmptyClipsAreRefused) {
    render::VoiceMixer mixer(48000);
    mixer.Start(Clip(48000, 1, {0.8f}), 1.0f, true);
    mixer.Start(Clip(48000, 1, {0.8f}), 1.0f, true);
    // The sum is 0.8 + 0.8 = 1.6, which is held at 1.0.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<float>{1.0f, 1.0f}));
    // An id of 0 means that no voice was started: for a null clip, one without samples and one
    // with a rate of 0.
    EXPECT_EQ(mixer.Start(nullptr, 1.0f, false), 0u);
    EXPECT_EQ(mixer.Start(Clip(48000, 1, {}), 1.0f, false), 0u);
    EXPECT_EQ(mixer.Start(Clip(0, 1, {0.1f}), 1.0f, false), 0u);
}

// Sets an environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, since setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

using AudioOutputTest = EngineFixture;

TEST_F(AudioOutputTest, PlaysThroughAnSdlDeviceWhenOneOpens) {
    // Set before the output opens, because SDL picks its driver then. The dummy driver accepts
    // audio without any hardware.
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::unique_ptr<engine::AudioOutput> output = render::OpenAudioOutput();
    auto* device = dynamic_cast<render::SdlAudioOutput*>(output.get());
    ASSERT_NE(device, nullptr);
    EXPECT_GT(device->deviceRate(), 0);
    // One second of sound, so the voice is still running when it is checked.
    const engine::VoiceId voice = output->Start(Clip(48000, 1, std::vector<float>(48000, 0.1f)), 1.0f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(output->IsPlaying(voice));
    output->Stop(voice);
    EXPECT_FALSE(output->IsPlaying(voice));
    EXPECT_EQ(LogCount(engine::LogType::Warning), 0u);
}

TEST_F(AudioOutputTest, IsSilentAndSaysNothingWhenThereIsNoDevice) {
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::unique_ptr<engine::AudioOutput> output = render::OpenAudioOutput();
    EXPECT_NE(dynamic_cast<engine::SilentAudioOutput*>(output.get()), nullptr);
    for (const engine::LogType type : {engine::LogType::Log, engine::LogType::Warning, engine::LogType::Error})
        EXPECT_EQ(LogCount(type), 0u);
    // Silence still keeps time: a voice runs its length.
    const engine::VoiceId voice = output->Start(Clip(48000, 1, std::vector<float>(4800, 0.1f)), 1.0f, false);
    EXPECT_TRUE(output->IsPlaying(voice));
    // 4800 samples at 48000 per second last 0.1 seconds, so 0.2 goes past the end.
    output->Advance(0.2);
    EXPECT_FALSE(output->IsPlaying(voice));
}

}  // namespace
}  // namespace ticks::test
