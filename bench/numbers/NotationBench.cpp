/*
 * Times turning numbers into display text, through two cached number formatters and a calendar
 * writer. The formatters are measured once with a constant value, where calls after the first can
 * reuse the stored text, and once with a value that grows before each call; the gap between the
 * two shows what the cache saves. The formatters keep their state in statics, so each benchmark
 * resets the one it uses before its loop and does not inherit entries from an earlier benchmark.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "numbers/BigDouble.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "numbers/notation/NumberFormatExtensions.h"

namespace {

using numbers::BigDouble;
using numbers::BigDoubleNumberFormatExtensions;
using numbers::NumberFormatExtensions;
using numbers::ResultBigDoubleDateTimeExtensions;

// A label refreshed every frame with the same value.
void BM_BigDoubleNotationHit(benchmark::State& state) {
    BigDoubleNumberFormatExtensions::ResetForTests();
    const BigDouble number(123456789.0);
    // The first pass has to format the number after the reset; its cost is spread over the later
    // repeats.
    for (auto _ : state)
        benchmark::DoNotOptimize(BigDoubleNumberFormatExtensions::GetStringBuilderCache(number).data());
}
BENCHMARK(BM_BigDoubleNotationHit);

// The tick stock: a new value every frame.
void BM_BigDoubleNotationMiss(benchmark::State& state) {
    BigDoubleNumberFormatExtensions::ResetForTests();
    double value = 1.5e6;
    for (auto _ : state) {
        // Steps of 1 from 1.5e6 are exact in a double, so no value repeats during a run.
        value += 1.0;
        benchmark::DoNotOptimize(BigDoubleNumberFormatExtensions::GetStringBuilderCache(BigDouble(value)).data());
    }
}
BENCHMARK(BM_BigDoubleNotationMiss);

void BM_LetterSuffixHit(benchmark::State& state) {
    NumberFormatExtensions::ResetForTests();
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberFormatExtensions::GetStringBuilderCache(12345678.0).data());
}
BENCHMARK(BM_LetterSuffixHit);

void BM_LetterSuffixMiss(benchmark::State& state) {
    NumberFormatExtensions::ResetForTests();
    double value = 1e9;
    for (auto _ : state) {
        value += 1e5; // a new five-digit key each time
        benchmark::DoNotOptimize(NumberFormatExtensions::GetStringBuilderCache(value).data());
    }
}
BENCHMARK(BM_LetterSuffixMiss);

// The time panel: a tick count read as a duration and written.
void BM_CalendarText(benchmark::State& state) {
    ResultBigDoubleDateTimeExtensions::ResetForTests();
    double ticks = 4.5e14;
    for (auto _ : state) {
        ticks += 1.7e5;
        // The duration is split into a record first and the text is then written from that record;
        // both steps are timed together.
        const auto record = ResultBigDoubleDateTimeExtensions::GetResultDate(BigDouble(ticks), true);
        benchmark::DoNotOptimize(ResultBigDoubleDateTimeExtensions::GetResultDateTimeString(record).data());
    }
}
BENCHMARK(BM_CalendarText);

} // namespace
