#pragma once

// The test harness of everything that runs on the engine:
//   - every test starts on a freshly reset engine and fresh statics, and
//     leaves none of its objects behind;
//   - a fresh temporary data folder ($XDG_DATA_HOME points at it), removed
//     afterwards;
//   - frames stepped with chosen times;
//   - a scripted random source;
//   - scenes built from code with a small lambda.
//
// Statics that live above the engine (the game's events, singletons, caches)
// join the reset with a StaticReset object at namespace scope of a test file:
//   static ticks::test::StaticReset resetEvents{[] { game::EventsController::ResetForTests(); }};

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace ticks::test {

// Adds a reset run before and after every EngineFixture test.
struct StaticReset {
    explicit StaticReset(std::function<void()> reset);
};
void RunStaticResets();
// The number library's caches, memo tables and culture, as a new run has them.
void ResetNumberStatics();

// Hands out the values pushed, in order. Integer ranges take the value as it
// is; a value outside the asked range fails the test.
class ScriptedRandom final : public engine::IRandomSource {
public:
    void Push(double value) { values_.push_back(value); }
    void Push(std::initializer_list<double> values) { values_.insert(values_.end(), values); }
    std::size_t remaining() const { return values_.size(); }

    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;
    float Value() override;

private:
    double Next(const char* what);
    std::deque<double> values_;
};

// A folder under the system's temporary directory, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static engine::Engine& engine() { return engine::Engine::Instance(); }
    static constexpr double kFrame = 1.0 / 60.0;

    // The app's data folder of this test ($XDG_DATA_HOME/quorvane-ticks), made.
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void StepFrames(int frames, double dt = kFrame);
    // Frames of dt until total seconds of real time passed; the last frame
    // takes the remainder.
    void StepSeconds(double totalSeconds, double dt = kFrame);

    // Scripts the random source with these values (see ScriptedRandom).
    ScriptedRandom& ScriptRandom(std::initializer_list<double> values = {});

    // Registers the scene, loads it now and returns it: built, Awake and
    // OnEnable done; Start runs in the next frame.
    engine::Scene& BuildScene(const std::string& name, std::function<void(engine::Scene&)> build);

    static std::size_t LogCount(engine::LogType type) { return engine::Log::Count(type); }

private:
    std::unique_ptr<TempFolder> temp_;
    std::filesystem::path dataDir_;
    std::optional<std::string> savedDataHome_;
    std::shared_ptr<ScriptedRandom> random_;
};

} // namespace ticks::test
