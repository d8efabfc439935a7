#pragma once

// The command line of `ticks`. Parsing only looks at the arguments: it reads
// no file and writes nothing, so a bad command line changes nothing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode {
    Window,      // the game in its window, until the player quits (or N frames with --frames N)
    Headless,    // --headless --frames N: N frames of 1/60 s, no window
    Screenshot,  // --screenshot FILE --frames N: frame N to a PNG
};

struct CommandLine {
    bool help = false;
    RunMode mode = RunMode::Window;
    int frames = 0;  // set for Headless and Screenshot; in the window 0 runs until the player quits
    std::filesystem::path screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::string> backend;
    bool autoplay = false;  // the greedy player plays in the main scene
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // set when options is empty
};

// args without the program name. Options take their value as the next
// argument or after '=' (--frames=10).
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

} // namespace app
