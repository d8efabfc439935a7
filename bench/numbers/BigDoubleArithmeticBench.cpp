// Speed of the BigDouble arithmetic every game formula is built from.
// Operands mix plain (layer 0) and layer-1 values, as the economy's do once
// ticks pass 9e15; each run cycles through a fixed table so the branch
// predictor sees the mix, not one case.

#include "numbers/BigDouble.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

using numbers::BigDouble;

constexpr std::size_t kCount = 64; // a power of two, for the index mask

// Layer 0 and layer 1 alternate; a few tiny layer-1 values are mixed in.
const std::array<BigDouble, kCount>& Operands() {
    static const std::array<BigDouble, kCount> operands = [] {
        std::array<BigDouble, kCount> values{};
        for (std::size_t i = 0; i < kCount; ++i) {
            const double x = 1.0 + static_cast<double>(i) * 0.37;
            switch (i % 4) {
            case 0: values[i] = BigDouble(x * 1000.0); break;                     // layer 0
            case 1: values[i] = BigDouble::FC(1, 1, 20.0 + x * 5.0); break;       // layer 1
            case 2: values[i] = BigDouble(x * 1e12); break;                       // layer 0, large
            default: values[i] = BigDouble::FC(1, 1, i % 8 == 3 ? -20.0 - x : 16.0 + x); break;
            }
        }
        return values;
    }();
    return operands;
}

// Pairs i and i + 1 so every layer combination occurs.
template <class Op>
void RunBinary(benchmark::State& state, Op op) {
    const auto& values = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        const BigDouble& a = values[i & (kCount - 1)];
        const BigDouble& b = values[(i + 1) & (kCount - 1)];
        BigDouble result = op(a, b);
        benchmark::DoNotOptimize(result);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Add(benchmark::State& state) {
    RunBinary(state, [](const BigDouble& a, const BigDouble& b) { return a + b; });
}
BENCHMARK(BM_Add);

void BM_AddLayer0(benchmark::State& state) {
    // The common case in a frame: two plain values, one double add.
    BigDouble a = 12345.678;
    const BigDouble b = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        BigDouble result = a + b;
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddLayer0);

void BM_Subtract(benchmark::State& state) {
    RunBinary(state, [](const BigDouble& a, const BigDouble& b) { return a - b; });
}
BENCHMARK(BM_Subtract);

void BM_Multiply(benchmark::State& state) {
    RunBinary(state, [](const BigDouble& a, const BigDouble& b) { return a * b; });
}
BENCHMARK(BM_Multiply);

void BM_Divide(benchmark::State& state) {
    RunBinary(state, [](const BigDouble& a, const BigDouble& b) { return a / b; });
}
BENCHMARK(BM_Divide);

void BM_Pow(benchmark::State& state) {
    // Exponents of the economy's size: levels and small reals.
    static const std::array<BigDouble, 4> exponents = {BigDouble(1.1), BigDouble(3), BigDouble(25.5),
                                                       BigDouble(0.5)};
    const auto& values = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        BigDouble result = values[i & (kCount - 1)].Power(exponents[i & 3]);
        benchmark::DoNotOptimize(result);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pow);

void BM_Log10(benchmark::State& state) {
    const auto& values = Operands();
    std::size_t i = 0;
    for (auto _ : state) {
        BigDouble result = values[i & (kCount - 1)].log10();
        benchmark::DoNotOptimize(result);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Log10);

void BM_Compare(benchmark::State& state) {
    RunBinary(state, [](const BigDouble& a, const BigDouble& b) { return a < b ? a : b; });
}
BENCHMARK(BM_Compare);

void BM_AffordGeometricSeries(benchmark::State& state) {
    // The upgrade screens ask this every refresh.
    const BigDouble budget = BigDouble::FC(1, 1, 25.3);
    const BigDouble start = 5;
    const BigDouble ratio = 1.15;
    const BigDouble owned = 40;
    for (auto _ : state) {
        BigDouble result = BigDouble::AffordGeometricSeries(budget, start, ratio, owned);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AffordGeometricSeries);

} // namespace
