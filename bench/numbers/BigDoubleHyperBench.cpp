// Cost of the tower operations the parser reaches, and of Lambert W.

#include "numbers/BigDouble.h"

#include <benchmark/benchmark.h>

#include <vector>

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

// Lambert W across its branches: small and large doubles, the Newton start
// above 10, negative arguments near -1/e, and layers 1 and 2.
void BM_LambertWSpread(benchmark::State& state) {
    const std::vector<BigDouble> values = {BigDouble(-0.3), BigDouble(0.5),      BigDouble(5),
                                           BigDouble(1e5),  BigDouble(1e15),     BigDouble::FC(1, 1, 20),
                                           BigDouble::FC(1, 1, 300), BigDouble::FC(1, 1, 5000),
                                           BigDouble::FC(1, 2, 20)};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[next].lambertw());
        next = (next + 1) % values.size();
    }
}
BENCHMARK(BM_LambertWSpread);

} // namespace
