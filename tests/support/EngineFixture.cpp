/*
 * Gives a test on the engine clean process-wide state, a private data folder, a scripted random
 * source and frames of chosen length. SetUp and TearDown run the same resets in mirrored order,
 * with the engine's own reset at both ends. Test files add their resets to one shared list. The
 * scripted source reports a bad or missing value as a test failure but still returns a number, so
 * the code under test runs on.
 */
#include "EngineFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLayout.h"
#include "numbers/BigDouble.h"
#include "numbers/calendar/ResultBigDoubleDateTimeExtensions.h"
#include "numbers/calendar/ResultDateTimeExtensions.h"
#include "numbers/clock/TimeController.h"
#include "numbers/format/Culture.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"
#include "numbers/notation/NumberFormatExtensions.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace ticks::test {

// ---------------------------------------------------------------------------
// Static resets

namespace {
// A local static, so that StaticReset objects in other files can register before this file's own
// globals are set up.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The widget layer's state outlives the engine's objects: the pointer and
// focus of the event system, the queue of layouts to rebuild, the measurer.
void ResetUiStatics() {
    engine::EventSystem::current().Reset();
    engine::LayoutRebuilder::Reset();
    engine::SetTextMeasurer(nullptr);
}
} // namespace

void ResetNumberStatics() {
    numbers::TimeController::ResetForTests();
    numbers::BigDouble_Extensions::ResetForTests();
    numbers::NumberFormatExtensions::ResetForTests();
    numbers::BigDoubleNumberFormatExtensions::ResetForTests();
    numbers::ResultDateTimeExtensions::ResetForTests();
    numbers::ResultBigDoubleDateTimeExtensions::ResetForTests();
    numbers::format::Culture::ResetCurrent();
}

StaticReset::StaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

// Runs in order of registration, which is not fixed between files, so one reset must not rely on
// another.
void RunStaticResets() {
    for (const auto& reset : Resets()) reset();
}

// ---------------------------------------------------------------------------
// Scripted random

double ScriptedRandom::Next(const char* what) {
    if (values_.empty()) {
        ADD_FAILURE() << "the scripted random source ran out at a call of " << what;
        return 0.0;
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    const double v = Next("Range(int, int)");
    const int value = static_cast<int>(std::lround(v));
    // The upper end is excluded: Range(0, 3) refuses 3. An empty range such as (0, 0) skips the
    // check, uses up a value and returns the minimum.
    if (maxExclusive > minInclusive && (value < minInclusive || value >= maxExclusive)) {
        ADD_FAILURE() << "scripted value " << value << " is outside [" << minInclusive << ", " << maxExclusive << ")";
        return minInclusive;
    }
    return maxExclusive > minInclusive ? value : minInclusive;
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
    const auto value = static_cast<float>(Next("Range(float, float)"));
    // Compared after narrowing to float: the double 0.1 lies just below 0.1f and would otherwise
    // miss a minimum of 0.1f.
    if (value < minInclusive || value > maxInclusive) {
        ADD_FAILURE() << "scripted value " << value << " is outside [" << minInclusive << ", " << maxInclusive << "]";
        return minInclusive;
    }
    return value;
}

float ScriptedRandom::Value() {
    const auto value = static_cast<float>(Next("value()"));
    if (value < 0.0f || value > 1.0f) {
        ADD_FAILURE() << "scripted value " << value << " is outside [0, 1]";
        return 0.0f;
    }
    return value;
}

// ---------------------------------------------------------------------------
// Temporary folder

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/ticks-test-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With an error code a failed removal is ignored; a throw from a destructor would end the
    // program.
    std::filesystem::remove_all(path_, ec);
}

// ---------------------------------------------------------------------------
// Fixture

void EngineFixture::SetUp() {
    engine::Engine::Instance().Reset();
    ResetNumberStatics();
    ResetUiStatics();
    RunStaticResets();
    // The engine's reset put the clock back; the number reset took it away.
    engine::Engine::Instance().Reset();
    engine::Log::SetEcho(false);

    temp_ = std::make_unique<TempFolder>();
    // Copied before setenv, which may invalidate the pointer; it stays empty if the variable was
    // unset, so TearDown can unset it again.
    if (const char* old = std::getenv("XDG_DATA_HOME")) savedDataHome_ = old;
    ::setenv("XDG_DATA_HOME", temp_->path().c_str(), 1);
    dataDir_ = temp_->path() / "quorvane-ticks";
    std::filesystem::create_directories(dataDir_);
}

void EngineFixture::TearDown() {
    if (HasFailure()) {
        for (const auto& record : engine::Log::Records()) {
            std::fprintf(stderr, "  log [%s] %s\n", engine::ToString(record.type), record.message.c_str());
        }
    }
    // Engine objects go while the statics they may use are still in place.
    engine::Engine::Instance().Reset();
    RunStaticResets();
    ResetUiStatics();
    ResetNumberStatics();
    engine::Engine::Instance().Reset();
    if (savedDataHome_) {
        ::setenv("XDG_DATA_HOME", savedDataHome_->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    // The folder goes last, after the objects that may hold files in it.
    temp_.reset();
}

void EngineFixture::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) engine().Step(dt);
}

void EngineFixture::StepSeconds(double totalSeconds, double dt) {
    if (!(dt > 0.0)) throw std::invalid_argument("StepSeconds needs a positive frame time");
    // 0.3 / 0.1 gives 2.9999999999999996; the tolerance makes that 3 frames. StepSeconds(1.0, 0.3)
    // runs 3 frames and a last one of 0.1.
    const double count = std::floor(totalSeconds / dt + 1e-9);
    // Written so that NaN fails too, and placed before the cast, which is undefined for values out
    // of range.
    if (!(count >= 0.0) || count > 1e8) throw std::invalid_argument("StepSeconds: too many frames or a bad total");
    const auto frames = static_cast<long long>(count);
    for (long long i = 0; i < frames; ++i) engine().Step(dt);
    const double rest = totalSeconds - static_cast<double>(frames) * dt;
    if (rest > 1e-9) engine().Step(rest);
}

ScriptedRandom& EngineFixture::ScriptRandom(std::initializer_list<double> values) {
    // The source is installed once; later calls append, so values left over are used first.
    if (!random_) {
        random_ = std::make_shared<ScriptedRandom>();
        engine::Random::SetSource(random_);
    }
    random_->Push(values);
    return *random_;
}

engine::Scene& EngineFixture::BuildScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine::SceneManager::RegisterScene(name, std::move(build));
    engine::SceneManager::LoadScene(name);
    // Carries out the queued load now, without stepping a frame.
    engine().FlushDeferred();
    return engine::SceneManager::GetActiveScene();
}

} // namespace ticks::test
