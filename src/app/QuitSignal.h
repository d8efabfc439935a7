#pragma once

// SIGINT and SIGTERM ask the game to quit. The handler only sets a flag; the
// frame loop sees it before the next frame and quits the ordinary way, so the
// quit save runs.

namespace app {

class QuitSignal {
public:
    static void Install();
    static bool Requested();
    static void Clear();
};

} // namespace app
