/*
 * Checks the component that plays a clip through a mixer group, from starting and stopping to what
 * happens when its object or its mixer goes away. MakeSource prepares a source on a new object,
 * the source asks the mixer for a voice, and the silent output shows how many voices exist and how
 * loud they are. Sound time advances with the mixer's Update, object lifetime with StepFrames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::AudioClip;
using engine::AudioGroup;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::SilentAudioOutput;

namespace {

class AudioSourceTest : public ticks::test::EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the engine is ready before a test creates objects.
        EngineFixture::SetUp();
        auto output = std::make_unique<SilentAudioOutput>();
        silent = output.get();
        mixer = std::make_shared<AudioMixer>(std::move(output));
    }

    // Leaves the source ready to play but not started. At 1000 samples per second a length of 0.5
    // s becomes 500 samples.
    AudioSource& MakeSource(AudioGroup group, double seconds)
    {
        GameObject& object = GameObject::Create("Music");
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetOutput(mixer, group);
        auto clip = std::make_shared<AudioClip>();
        clip->sampleRate = 1000;
        clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0.0f);
        source.SetClip(clip);
        return source;
    }

    std::shared_ptr<AudioMixer> mixer;
    SilentAudioOutput* silent = nullptr;
};

TEST_F(AudioSourceTest, PlaysThroughItsGroupAndFollowsVolume)
{
    AudioSource& music = MakeSource(AudioGroup::Music, 5.0);
    music.SetLoop(true);
    music.SetVolume(0.5f);
    EXPECT_FALSE(music.isPlaying());

    // The parameter is set before Play, so a new voice has to start at 0.5 × 0.5 = 0.25 and not
    // pick the group gain up later.
    mixer->SetFloat("MusicVolume", -6.0206f);
    music.Play();
    ASSERT_TRUE(music.isPlaying());
    EXPECT_NEAR(silent->gain(1), 0.25f, 1e-5f);
    music.SetVolume(1.0f);
    EXPECT_NEAR(silent->gain(1), 0.5f, 1e-5f);
    mixer->SetFloat("SoundVolume", -80.0f); // another group's parameter
    EXPECT_NEAR(silent->gain(1), 0.5f, 1e-5f);

    // Twelve times the clip's length, so a voice that did not loop would be long gone.
    mixer->Update(60.0);
    EXPECT_TRUE(music.isPlaying()); // looping
    music.Play();                   // again from the start, on one voice
    EXPECT_EQ(silent->voiceCount(), 1u);
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotEndsAfterItsLength)
{
    AudioSource& sound = MakeSource(AudioGroup::Sound, 0.5);
    sound.Play();
    mixer->Update(0.4);
    EXPECT_TRUE(sound.isPlaying());
    mixer->Update(0.2);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound)
{
    AudioSource& first = MakeSource(AudioGroup::Music, 5.0);
    first.Play();
    first.gameObject().SetActive(false);
    EXPECT_FALSE(first.isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u);

    // A source that is not active refuses to play, with a warning.
    const auto warnings = LogCount(engine::LogType::Warning);
    first.Play();
    EXPECT_FALSE(first.isPlaying());
    EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + 1);

    AudioSource& second = MakeSource(AudioGroup::Sound, 5.0);
    second.Play();
    GameObject::Destroy(second.gameObject());
    // One frame is stepped before the check, so the test does not rely on Destroy acting at once.
    StepFrames(1);
    EXPECT_EQ(silent->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, CannotPlayWithoutClipOrMixer)
{
    AudioSource& source = MakeSource(AudioGroup::Sound, 1.0);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());

    AudioSource& orphan = MakeSource(AudioGroup::Sound, 1.0);
    orphan.Play();
    ASSERT_TRUE(orphan.isPlaying());
    // The test gives up its mixer while the source still refers to it. The source must not keep
    // the mixer alive, and its calls have to cope with it being gone. The silent pointer is no
    // longer usable from here on.
    mixer.reset(); // the mixer went away first: the source is quiet, not broken
    EXPECT_FALSE(orphan.isPlaying());
    orphan.Play();
    orphan.Stop();
    // At least two warnings: one for playing without a clip, one for playing without a mixer.
    EXPECT_GE(LogCount(engine::LogType::Warning), 2u);
}

} // namespace
