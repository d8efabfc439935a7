#pragma once

// The `ticks-sim` program: the greedy player on the shipped (or a chosen)
// content, headless, printing one line per milestone with the game time in
// minutes and then the goals.
//
//   ticks-sim [--content-dir DIR] [--frame SECONDS] [--max-minutes N] [--seed N]
//             [--share 1|25|50|100] [--report-every MINUTES] [--echo-log]
//             [--list-new]

#include "app/sim/SimRun.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum SimExitCode : int {
    kSimGoalsMet = 0,
    kSimGoalMissed = 1,
    kSimUsage = 2,
    kSimBadContent = 3,
};

struct SimCommandLine {
    std::optional<std::filesystem::path> contentDir;
    SimOptions options;
    // Print every moment with something new to buy after the milestones.
    bool listNewToBuy = false;
    bool help = false;
};

struct SimCommandLineResult {
    std::optional<SimCommandLine> line;
    std::string error;
};

SimCommandLineResult ParseSimCommandLine(const std::vector<std::string>& args);
std::string SimUsageText();

// args without the program name.
int RunTicksSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
