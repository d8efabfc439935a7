// Cost of the persisted text: ToString, the uncached parse, and the cached
// parse on a hit and on a miss. The cloud load reads every number of the
// save record through fromStringNoCache; the display writer is measured with
// the notation in NotationBench.cpp.

#include "numbers/BigDouble.h"
#include "numbers/LRUCache.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using numbers::BigDouble;

// One value of each text shape: plain, mantissa-exponent, a run of "e" and
// the layer form.
const std::vector<BigDouble>& Values() {
    static const std::vector<BigDouble> values = {
        BigDouble(12345.678), BigDouble(1.5e20), BigDouble::FC_NN(1, 2, 20.5), BigDouble::FC_NN(-1, 7, 16)};
    return values;
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const BigDouble& v : Values()) {
        texts.push_back(v.ToString());
    }
    return texts;
}

void BM_ToString(benchmark::State& state) {
    const BigDouble& value = Values()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.ToString());
    }
}
BENCHMARK(BM_ToString)->DenseRange(0, 3);

// The cloud save writes every stock as a layer-1 text once it passes the
// double range: 1e5000 and a value with a full mantissa.
void BM_ToStringLarge(benchmark::State& state) {
    const BigDouble value = state.range(0) == 0 ? BigDouble::FC(1, 1, 5000) : BigDouble::FC(-1, 1, 5000.0915149772);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value.ToString());
    }
}
BENCHMARK(BM_ToStringLarge)->DenseRange(0, 1);

// A spread of every text shape, from tiny layer-0 values through layer-1
// mantissas to tall towers, walked in turn so no one branch is favoured.
void BM_ToStringSpread(benchmark::State& state) {
    std::vector<BigDouble> values;
    for (int i = 0; i < 256; ++i) {
        const double fraction = (i * 0.6180339887498949) - static_cast<int>(i * 0.6180339887498949);
        const double sign = i % 3 == 0 ? -1 : 1;
        switch (i % 6) {
        case 0:
            values.push_back(BigDouble(sign * (fraction + 0.5) * 1e-3));
            break;
        case 1:
            values.push_back(BigDouble(sign * (fraction + 1) * 123456.789));
            break;
        case 2:
            values.push_back(BigDouble::FC(sign, 1, -20 - fraction * 300));
            break;
        case 3:
            values.push_back(BigDouble::FC(sign, 1, 20 + fraction * 1e6));
            break;
        case 4:
            values.push_back(BigDouble::FC(sign, 2 + i % 4, 16 + fraction * 1e3));
            break;
        default:
            values.push_back(BigDouble::FC(sign, 6 + i, 16 + fraction * 1e9));
            break;
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[next].ToString());
        next = (next + 1) % values.size();
    }
}
BENCHMARK(BM_ToStringSpread);

void BM_ParseNoCache(benchmark::State& state) {
    const std::string text = Texts()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        benchmark::DoNotOptimize(BigDouble::fromStringNoCache(text));
    }
}
BENCHMARK(BM_ParseNoCache)->DenseRange(0, 3);

// The same text every time: one miss, then hits.
void BM_ParseCacheHit(benchmark::State& state) {
    const std::string text = Texts()[static_cast<std::size_t>(state.range(0))];
    BigDouble::fromStringCache().Clear();
    BigDouble::fromString(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BigDouble::fromString(text));
    }
    BigDouble::fromStringCache().Clear();
}
BENCHMARK(BM_ParseCacheHit)->DenseRange(0, 3);

// A new text every time: parse, store, and (once full) evict the oldest.
void BM_ParseCacheMiss(benchmark::State& state) {
    std::vector<std::string> texts;
    texts.reserve(4096);
    for (int i = 0; i < 4096; ++i) {
        texts.push_back(BigDouble(1.0 + i * 1e-6).Multiply(BigDouble(1e20)).ToString());
    }
    BigDouble::fromStringCache().Clear();
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == texts.size()) {
            // Start over on an empty cache so every call stays a miss.
            state.PauseTiming();
            BigDouble::fromStringCache().Clear();
            next = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(BigDouble::fromString(texts[next++]));
    }
    BigDouble::fromStringCache().Clear();
}
BENCHMARK(BM_ParseCacheMiss);

} // namespace
