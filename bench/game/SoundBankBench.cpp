// What making the game's sounds at start costs: the music is most of it.

#include "game/audio/SoundBank.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

void BM_MakeMusic(benchmark::State& state) {
    // The clip is destroyed at the end of each iteration, so releasing its samples is timed as
    // well.
    for (auto _ : state) {
        engine::AudioClip music = game::MakeMusic();
        benchmark::DoNotOptimize(music.samples.data());
    }
}
BENCHMARK(BM_MakeMusic)->Unit(benchmark::kMillisecond);

void BM_MakeEveryEffect(benchmark::State& state) {
    for (auto _ : state) {
        // The cast needs the effects numbered from 0 without gaps up to kSoundEffectCount. One
        // iteration makes the whole set, so the reported time is the sum over the effects, not a
        // mean.
        for (std::size_t i = 0; i < game::kSoundEffectCount; ++i) {
            engine::AudioClip effect = game::MakeSoundEffect(static_cast<game::SoundEffect>(i));
            benchmark::DoNotOptimize(effect.samples.data());
        }
    }
}
BENCHMARK(BM_MakeEveryEffect)->Unit(benchmark::kMillisecond);

void BM_MakeSoundBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::SoundBank::Make());
}
BENCHMARK(BM_MakeSoundBank)->Unit(benchmark::kMillisecond);

} // namespace
