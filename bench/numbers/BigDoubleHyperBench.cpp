// Cost of the tower operations the parser reaches, and of Lambert W.

#include "numbers/BigDouble.h"

#include <benchmark/benchmark.h>

namespace {

using numbers::BigDouble;

// A short whole tower, a fractional one (table lookup) and a tall one that
// jumps to its layer.
void BM_TetrateWhole(benchmark::State& state) {
    const BigDouble base(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.tetrate(4));
    }
}
BENCHMARK(BM_TetrateWhole);

void BM_TetrateFractional(benchmark::State& state) {
    const BigDouble base(10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.tetrate(2.5));
    }
}
BENCHMARK(BM_TetrateFractional);

void BM_TetrateTall(benchmark::State& state) {
    const BigDouble base(10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.tetrate(1e6));
    }
}
BENCHMARK(BM_TetrateTall);

// Small bases walk the tower until it settles.
void BM_TetrateConverging(benchmark::State& state) {
    const BigDouble base(1.4);
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.tetrate(1e6));
    }
}
BENCHMARK(BM_TetrateConverging);

// The refinement runs 99 tetrations.
void BM_Slog(benchmark::State& state) {
    const BigDouble value(1e10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.slog());
    }
}
BENCHMARK(BM_Slog);

void BM_SlogTall(benchmark::State& state) {
    const BigDouble value = BigDouble::FC(1, 500, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.slog());
    }
}
BENCHMARK(BM_SlogTall);

void BM_LambertWDouble(benchmark::State& state) {
    const BigDouble value(100);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.lambertw());
    }
}
BENCHMARK(BM_LambertWDouble);

void BM_LambertWLayer1(benchmark::State& state) {
    const BigDouble value = BigDouble::FC(1, 1, 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.lambertw());
    }
}
BENCHMARK(BM_LambertWLayer1);

} // namespace
