#pragma once

// The `ticks` program: settings, content, the engine and the game's scenes,
// then the window loop or the headless loop. Every way out of a running
// game (window closed, last frame of a run with --frames, SIGINT or
// SIGTERM) goes through the engine's quit notification, so the game's quit
// save runs.

#include <iosfwd>
#include <string>
#include <vector>

namespace app {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,      // the game could not start, draw or save
    kExitUsage = 2,       // bad command line or settings.json; nothing written
    kExitBadContent = 3,  // the designer data is wrong; nothing written
};

// args without the program name.
int RunTicks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
