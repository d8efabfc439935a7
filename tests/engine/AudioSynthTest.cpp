/*
 * Checks the synthesizer that renders notes into sample buffers and the encoder that turns a clip
 * into WAV bytes. Notes are added to a one-shot, which grows to hold them, or to a loop of fixed
 * length, where sound past the end wraps round to the start. The tests judge the samples by
 * measurement: zero crossings give the pitch, the peak gives the level, and the jump between
 * neighbouring frames reveals clicks. Filtering, mixing and normalizing work on the rendered
 * buffer, and TakeClip comes last.
 */
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Envelope;
using engine::Note;
using engine::Synth;
using engine::Waveform;

namespace {

constexpr double kRate = Synth::kSampleRate;

// Largest jump between neighbouring frames of one channel, the seam of a
// loop (last frame to first) left out.
float LargestStep(const std::vector<float>& samples, int channels, int channel) {
    float step = 0.0f;
    // Samples of the channels are interleaved, so the previous frame of the same channel lies
    // channels places back. The loop starts at the second frame, the first that has one before it.
    for (std::size_t i = static_cast<std::size_t>(channels + channel); i < samples.size(); i += static_cast<std::size_t>(channels))
        step = std::max(step, std::abs(samples[i] - samples[i - static_cast<std::size_t>(channels)]));
    return step;
}

// The jump from the last frame to the first, which is what is heard when a loop comes round. For
// one channel it compares samples[0] with samples[size - 1].
float SeamStep(const std::vector<float>& samples, int channels, int channel) {
    return std::abs(samples[static_cast<std::size_t>(channel)] -
                    samples[samples.size() - static_cast<std::size_t>(channels - channel)]);
}

// Upward zero crossings: the cycles of a tone.
int Cycles(const std::vector<float>& samples) {
    int cycles = 0;
    // Counting only the upward crossings gives one per cycle. A sample of exactly zero belongs to
    // the upper side, so a crossing that lands on it is not counted twice.
    for (std::size_t i = 1; i < samples.size(); ++i) cycles += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    return cycles;
}

TEST(AudioSynthTest, EnvelopeRisesDecaysHoldsAndReleasesToExactlyZero) {
    // Attack 0.1 s, decay 0.2 s down to a level of 0.5, release 0.4 s. Held for 1 s, the level
    // peaks at 0.1, reaches 0.5 at 0.3, stays there until 1.0 and is zero at 1.4.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        double t;
        double held;
        float level;
    };
    for (const Case c : {Case{-0.1, 1.0, 0.0f}, Case{0.0, 1.0, 0.0f}, Case{0.05, 1.0, 0.5f}, Case{0.1, 1.0, 1.0f},
                         Case{0.3, 1.0, 0.5f}, Case{0.9, 1.0, 0.5f}, Case{1.4, 1.0, 0.0f}, Case{9.0, 1.0, 0.0f},
                         // Held for less than the attack: full level first, then the release.
                         Case{0.1, 0.01, 1.0f}, Case{0.5, 0.01, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << " held " << c.held);
        EXPECT_NEAR(e.Level(c.t, c.held), c.level, 1e-6f);
    }
    // The decay and the release only ever fall, and start steeply.
    EXPECT_GT(e.Level(0.15, 1.0), e.Level(0.2, 1.0));
    // A quarter of the release has passed at 1.1 s. A straight line would be at 0.375 there, so a
    // smaller value shows that the fall is steeper at first.
    EXPECT_LT(e.Level(1.1, 1.0), 0.5f * 0.75f);
    EXPECT_NEAR(e.End(1.0), 1.4, 1e-6);
    // The attack is always finished, so a note held for 0.01 s starts its release at 0.1 s and
    // ends at 0.5 s.
    EXPECT_NEAR(e.End(0.01), 0.5, 1e-6);
}

TEST(AudioSynthTest, OneShotHoldsTheWholeNoteAtItsPitchAndEndsSilent) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::SoftSquare}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Synth synth = Synth::OneShot(1);
        synth.Add({.start = 0.25, .held = 0.5, .frequency = 440.0f, .volume = 0.5f, .wave = wave,
                   .envelope = {0.01f, 0.1f, 0.8f, 0.25f}});
        // The buffer has to include the release: 0.25 s before the note, 0.5 s held and 0.25 s
        // release make one second.
        ASSERT_EQ(synth.frames(), static_cast<std::size_t>(std::llround(1.0 * kRate)));
        const std::vector<float>& s = synth.samples();
        // Nothing may sound before the note starts, so the first quarter second has no sample
        // above zero.
        EXPECT_EQ(*std::max_element(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(0.25 * kRate)), 0.0f);
        EXPECT_NEAR(synth.Peak(), 0.5f, 0.01f);
        EXPECT_LT(std::abs(s.back()), 1e-4f);
        // 0.75 s of sound at 440 Hz.
        EXPECT_NEAR(Cycles(s), 330, 1);
    }
}

TEST(AudioSynthTest, AGlideEndsAtItsTargetPitch) {
    Synth synth = Synth::OneShot(1);
    synth.Add({.held = 1.0, .frequency = 200.0f, .glideTo = 400.0f, .volume = 0.5f,
               .envelope = {0.0f, 0.0f, 1.0f, 0.5f}});
    const std::vector<float>& s = synth.samples();
    // Counts the cycles in a quarter of a second and multiplies by 4 to get Hz. One cycle more or
    // less therefore shifts the result by 4, which is why the tolerances are wide.
    const auto secondAt = [&](double from) {
        const auto begin = s.begin() + static_cast<std::ptrdiff_t>(from * kRate);
        return Cycles(std::vector<float>(begin, begin + static_cast<std::ptrdiff_t>(0.25 * kRate))) * 4;
    };
    // The pitch is already climbing inside this window, so the average lies somewhat above 200.
    EXPECT_NEAR(secondAt(0.0), 220, 12); // rising from 200 Hz
    // The window from 1.0 to 1.25 s lies in the release, after the glide has used up the held
    // time.
    EXPECT_NEAR(secondAt(1.0), 400, 8);  // held at 400 Hz after the glide
}

TEST(AudioSynthTest, ALoopWrapsWhatSoundsPastItsEndOntoItsStart) {
    Synth loop = Synth::Loop(1.0, 1);
    // Begins 0.1 s before the end and rings on for half a second.
    loop.Add({.start = 0.9, .held = 0.2, .frequency = 330.0f, .volume = 0.5f, .envelope = {0.01f, 0.1f, 0.7f, 0.3f}});
    ASSERT_EQ(loop.frames(), static_cast<std::size_t>(kRate));
    const std::vector<float>& s = loop.samples();
    // 4410 frames are the first 0.1 s. The note starts at 0.9 s, is held to 1.1 s and fades until
    // 1.4 s, so its last 0.4 s lie at the start of the loop and 0.6 s is silent again.
    EXPECT_GT(*std::max_element(s.begin(), s.begin() + 4410), 0.2f) << "the tail is at the start";
    EXPECT_EQ(s[static_cast<std::size_t>(0.6 * kRate)], 0.0f) << "and gone before the note begins";
    // No click where the loop comes round: the seam is a step like any other.
    EXPECT_LE(SeamStep(s, 1, 0), LargestStep(s, 1, 0));

    // Mixed in, a layer wraps the same way.
    Synth mixed = Synth::Loop(1.0, 1);
    Synth tail = Synth::OneShot(1);
    tail.Add({.held = 0.3, .frequency = 330.0f, .volume = 0.5f, .envelope = {}});
    mixed.Mix(tail, 1.0f, 0.9);
    EXPECT_GT(*std::max_element(mixed.samples().begin(), mixed.samples().begin() + 4410), 0.1f);
}

TEST(AudioSynthTest, LowPassKeepsLowTonesAndSoftensHighOnesAndLoopsAsARing) {
    // The note fills the loop at full level with no attack or release, so the peak after filtering
    // is the filter's own effect at that frequency.
    const auto filteredPeak = [](float frequency) {
        Synth loop = Synth::Loop(0.5, 1);
        loop.Add({.held = 0.5, .frequency = frequency, .volume = 1.0f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
        loop.LowPass(500.0f);
        return loop.Peak();
    };
    EXPECT_GT(filteredPeak(100.0f), 0.95f);
    EXPECT_LT(filteredPeak(8000.0f), 0.1f);

    // A steady tone filtered as a ring has no seam: the filter enters the
    // start remembering the end.
    Synth ring = Synth::Loop(0.5, 1);
    // Starting halfway and lasting one full loop, the note covers the ring exactly once. 200 Hz
    // makes 100 whole cycles in 0.5 s, so the tone joins itself without a jump and any seam would
    // come from the filter.
    ring.Add({.start = 0.25, .held = 0.5, .frequency = 200.0f, .volume = 1.0f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
    ring.LowPass(300.0f);
    EXPECT_LE(SeamStep(ring.samples(), 1, 0), LargestStep(ring.samples(), 1, 0));
}

TEST(AudioSynthTest, PanNormalizeTheSameSamplesEachTimeAndOnlyMonoOrStereo) {
    // Rendered twice to show that even noise gives identical samples for the same notes. Both
    // notes are panned hard left for the silence check on the right.
    const auto render = [] {
        Synth synth = Synth::OneShot(2);
        synth.Add({.held = 0.1, .frequency = 1.0f, .volume = 0.3f, .pan = -1.0f, .wave = Waveform::Noise, .envelope = {}});
        synth.Add({.start = 0.05, .held = 0.1, .frequency = 880.0f, .volume = 0.3f, .pan = -1.0f, .envelope = {}});
        return synth;
    };
    Synth a = render();
    const Synth b = render();
    EXPECT_EQ(a.samples(), b.samples());
    ASSERT_EQ(a.channels(), 2);
    float right = 0.0f;
    // Starts at 1 and steps by 2 to visit the right-hand samples of the interleaved stereo buffer.
    for (std::size_t i = 1; i < a.samples().size(); i += 2) right = std::max(right, std::abs(a.samples()[i]));
    EXPECT_LT(right, 1e-6f) << "hard left leaves the right side silent";
    a.Normalize(0.8f);
    EXPECT_FLOAT_EQ(a.Peak(), 0.8f);

    Synth silent = Synth::Loop(0.1, 1);
    // A silent buffer has no peak to scale by. It has to stay silent, where a plain division by
    // the peak would fill it with NaN.
    silent.Normalize(0.8f);
    EXPECT_EQ(silent.Peak(), 0.0f);

    EXPECT_THROW(Synth::OneShot(3), std::invalid_argument);
    EXPECT_THROW(silent.Mix(a, 1.0f), std::invalid_argument) << "stereo into mono";

    const engine::AudioClip clip = a.TakeClip("Both");
    EXPECT_EQ(clip.name, "Both");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 44100);
    // The later note starts at 0.05 s and is held for 0.1 s. The remaining 0.2 s is the release of
    // the default envelope.
    EXPECT_NEAR(clip.length(), 0.35, 0.001);
}

TEST(AudioSynthTest, WavHasTheRiffHeaderAndSixteenBitSamples) {
    engine::AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Three stereo frames. The last two values lie outside the range from -1 to 1 and must be held
    // at its ends, since wrapping round would turn a loud peak into noise.
    clip.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -3.0f};
    const std::string wav = engine::EncodeWav(clip);
    // A 44-byte header and six samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 12u);
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // WAV numbers are little-endian, so the bytes are gathered from the highest address down.
        // The cast to unsigned char keeps bytes above 127 from being sign-extended.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(wav[at + static_cast<std::size_t>(i)]);
        return v;
    };
    const auto s16 = [&](std::size_t at) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(wav[at]) |
                                         static_cast<unsigned char>(wav[at + 1]) << 8);
    };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself: 44 - 8 = 36, plus
    // the data.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second: each frame has two channels of two bytes.
    EXPECT_EQ(u32(28), 22050u * 4u);
    // Two 16-bit fields lie next to each other here, so one read gives the format in the low half
    // and the channel count in the high half.
    EXPECT_EQ(u32(20) & 0xFFFFu, 1u); // PCM
    EXPECT_EQ(u32(20) >> 16, 2u);     // channels
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 12u);
    // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. 0.5 gives 16383.5,
    // which is rounded to 16384.
    const std::vector<std::int16_t> expected{0, 32767, -32767, 16384, 32767, -32767};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(s16(44 + 2 * i), expected[i]) << i;
}

} // namespace
