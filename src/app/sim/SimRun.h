#pragma once

// SimRun: the game played headless by the greedy player on the real game
// code. It sets the engine up as the program does (save store in a
// temporary data folder of its own, the frame's scenes, the economy built by
// BuildEconomy from the given data, the player in the main scene), steps
// frames of a chosen length and writes down the milestones: first unlock and
// first level of each autobuyer, items, the prestige requirement and the two
// first prestiges. It stops after the second prestige, at a dead end or at
// the time cap.
//
//   app::SimRun run(content.economy, options);
//   const app::SimResult result = run.Run();
//   result.timeline.Print(std::cout);
//   for (const app::SimGoal& goal : app::EvaluateGoals(result)) ...
//
// One SimRun at a time: the engine and the save system are the process's.

#include "app/sim/GreedyPlayer.h"
#include "app/sim/SimNewToBuy.h"
#include "app/sim/SimTimeline.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {
struct EconomyData;
}

namespace app {

struct SimOptions {
    double frameSeconds = 0.1;
    double maxMinutes = 300.0;
    std::uint32_t seed = 1;
    bool withPlayer = true;
    GreedyOptions player;
    // A span with no purchase after which the run is checked for a dead end.
    double deadEndMinutes = 30.0;
    // Game minutes between status lines on the progress stream; 0: none.
    double reportEveryMinutes = 0.0;
    // Echo the engine's log to stderr.
    bool echoLog = false;
};

struct SimResult {
    SimTimeline timeline;
    // Each moment the player had something new to buy, in order.
    std::vector<SimNewMoment> newToBuy;
    double seconds = 0.0;
    long long frames = 0;
    bool deadEnd = false;
    std::string deadEndState;
    bool timedOut = false;
    GreedyPurchases purchases;
    std::size_t logErrors = 0;
    std::size_t logExceptions = 0;
};

// Milestone keys of the timeline.
struct SimKeys {
    static std::string Unlock(int run, const std::string& autoName);
    static std::string FirstLevel(const std::string& autoName);
    static std::string Requirement(int run);
    static std::string Prestige(int run);
    static constexpr const char* kItemsOpen = "items-open";
    static constexpr const char* kFirstItem = "first-item";
};

struct SimGoal {
    std::string text;
    bool met = false;
    std::string detail;
};

// The goals: the first autobuyer-generating autobuyer unlocks within
// kFirstGeneratorMinutes, run 1 reaches the requirement in 20 to 90 minutes,
// run 2 takes at most kSecondRunShare of run 1, both prestiges happen, no
// stretch of run 1 goes longer than kLongestStretchMinutes without something
// new to buy (SimNewToBuy.h says what counts), and no dead end.
struct SimGoalLimits {
    static constexpr double kFirstGeneratorMinutes = 5.0;
    static constexpr double kFirstRunMinMinutes = 20.0;
    static constexpr double kFirstRunMaxMinutes = 90.0;
    static constexpr double kSecondRunShare = 0.8;
    static constexpr double kLongestStretchMinutes = 8.0;
};
// The first generator is entry 0 of the economy's autobuyer-generating list.
std::vector<SimGoal> EvaluateGoals(const SimResult& result, const game::EconomyData& economy);

// The run's longest stretch without something new to buy. Run 1 spans from
// the start, a later run from the prestige before it, each to its prestige
// requirement or, short of it, to where the simulation stopped. None when
// the run never began.
std::optional<SimStretch> LongestStretchOf(const SimResult& result, int run);
// "from 13.3 to 19.5 min, after Pendulum: first level, until item draw 2 with levels"
std::string StretchSpan(const SimStretch& stretch);

class SimRun {
public:
    SimRun(std::shared_ptr<const game::EconomyData> economy, SimOptions options);
    ~SimRun();
    SimRun(const SimRun&) = delete;
    SimRun& operator=(const SimRun&) = delete;

    // Status lines go here while the run steps (none by default).
    void SetProgress(std::ostream* progress) { progress_ = progress; }

    // Engine, save store and scenes; steps until the main scene runs. Game
    // time counts from there. Throws std::runtime_error when it never does.
    void Open();
    // One frame and what it changed.
    void Step();
    bool Finished() const;
    // Open (unless done), then frames until finished.
    SimResult Run();

    double seconds() const { return result_.seconds; }
    const SimResult& result() const { return result_; }
    const SimOptions& options() const { return options_; }

private:
    class LogCount;
    void Observe();
    void CheckDeadEnd();
    void Report(std::ostream& out) const;

    std::shared_ptr<const game::EconomyData> economy_;
    SimOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<LogCount> logCount_;
    SimNewToBuy newToBuy_;
    std::ostream* progress_ = nullptr;
    bool open_ = false;
    SimResult result_;
    int lastPurchaseTotal_ = 0;
    double lastPurchaseSeconds_ = 0.0;
    double nextDeadEndCheck_ = 0.0;
    double nextReport_ = 0.0;
};

} // namespace app
