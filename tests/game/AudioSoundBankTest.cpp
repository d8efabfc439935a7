// The game's own sounds: what a player would hear wrong (a click at the
// loop's seam, a clipped or silent effect, a tail cut off) is checked here.
// It also writes every sound as a WAV file into <build>/sounds/ for a person
// to listen to.

#include "engine/audio/WavFile.h"
#include "game/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

using game::SoundEffect;

struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
};

Level LevelOf(const engine::AudioClip& clip) {
    Level level;
    double sum = 0.0;
    for (const float s : clip.samples) {
        level.peak = std::max(level.peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    level.rms = clip.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size())));
    return level;
}

float Decibels(float gain) { return gain > 0.0f ? 20.0f * std::log10(gain) : -999.0f; }

// The music takes a tenth of a second in a release build and far more under
// the sanitizers: made once for the whole file.
class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bank_ = game::SoundBank::Make(); }
    static void TearDownTestSuite() { bank_.reset(); }
    static const game::SoundBank& Bank() { return *bank_; }

private:
    inline static std::shared_ptr<const game::SoundBank> bank_;
};

TEST_F(SoundBankTest, TheMusicIsAFortyEightSecondStereoLoopWithoutAClickAtTheSeam) {
    const engine::AudioClip& music = *Bank().music;
    EXPECT_EQ(music.name, "Music");
    EXPECT_EQ(music.sampleRate, 44100);
    ASSERT_EQ(music.channels, 2);
    EXPECT_EQ(music.frames(), 48u * 44100u);
    const Level level = LevelOf(music);
    EXPECT_NEAR(level.peak, 0.4f, 1e-4f);
    EXPECT_GT(level.rms, 0.04f) << "not silent, nor a few notes in a long quiet";

    // Coming round, the music goes on as smoothly as it moves anywhere near
    // the end: the bend (second difference) across the seam is no sharper
    // than the sharpest of the last 10 ms, where no tick sounds. A note cut
    // off at the end, or one starting anew without the tail it should carry,
    // bends far more.
    const std::size_t frames = music.frames();
    for (std::size_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const auto at = [&](std::size_t frame) { return music.samples[(frame % frames) * 2 + side]; };
        const auto bend = [&](std::size_t f) { return std::abs(at(f + 1) - 2.0f * at(f) + at(f - 1)); };
        float sharpest = 0.0f;
        for (std::size_t f = frames - 441; f < frames - 1; ++f) sharpest = std::max(sharpest, bend(f));
        EXPECT_LE(bend(frames - 1), sharpest);
        EXPECT_LT(std::abs(at(0) - at(frames - 1)), 0.002f);
    }
}

TEST_F(SoundBankTest, EveryEffectIsShortLoudEnoughAndEndsInSilence) {
    struct Case {
        SoundEffect effect;
        const char* name;
        double shortest;
        double longest;
    };
    for (const Case c : {Case{SoundEffect::Click, "Click", 0.01, 0.08}, Case{SoundEffect::Purchase, "Purchase", 0.3, 1.0},
                         Case{SoundEffect::Refusal, "Refusal", 0.1, 0.5}, Case{SoundEffect::Prestige, "Prestige", 1.0, 2.5},
                         Case{SoundEffect::ItemAward, "ItemAward", 0.4, 1.5}}) {
        SCOPED_TRACE(c.name);
        const engine::AudioClip& clip = *Bank().Effect(c.effect);
        EXPECT_EQ(clip.name, c.name);
        EXPECT_EQ(game::SoundEffectName(c.effect), std::string(c.name));
        EXPECT_EQ(clip.channels, 1);
        EXPECT_GE(clip.length(), c.shortest);
        EXPECT_LE(clip.length(), c.longest);
        const Level level = LevelOf(clip);
        EXPECT_GE(level.peak, 0.4f);
        EXPECT_LE(level.peak, 0.75f);
        // The envelope lands on nothing: the last 5 ms are below -50 dB.
        const auto tail = clip.samples.end() - 220;
        const float tailPeak = std::abs(*std::max_element(tail, clip.samples.end(), [](float a, float b) {
            return std::abs(a) < std::abs(b);
        }));
        EXPECT_LT(Decibels(tailPeak), -50.0f);
        EXPECT_LT(std::abs(clip.samples.back()), 1e-3f);
        // Made again, the same samples.
        EXPECT_EQ(game::MakeSoundEffect(c.effect).samples, clip.samples);
    }
}

TEST_F(SoundBankTest, WritesEverySoundIntoTheBuildFolderToListenTo) {
    const std::filesystem::path folder = std::filesystem::path(TICKS_BUILD_DIR) / "sounds";
    std::filesystem::create_directories(folder);
    const auto write = [&](const engine::AudioClip& clip) {
        const std::filesystem::path path = folder / (clip.name + ".wav");
        std::string error;
        ASSERT_TRUE(engine::WriteWav(path, clip, &error)) << error;
        EXPECT_EQ(std::filesystem::file_size(path), 44u + clip.samples.size() * 2u);
        const Level level = LevelOf(clip);
        std::cout << path.string() << ": " << clip.length() << " s, " << clip.channels << " channel(s), peak "
                  << Decibels(level.peak) << " dBFS, rms " << Decibels(level.rms) << " dBFS\n";
    };
    write(*Bank().music);
    for (const auto& effect : Bank().effects) write(*effect);
}

} // namespace
