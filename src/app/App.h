#pragma once

// The `ticks` program: settings, content, the engine and the game's scenes,
// then the window loop or the headless loop. Every way out of a running
// game (window closed, last frame of a run with --frames, SIGINT or
// SIGTERM) goes through the engine's quit notification, so the game's quit
// save runs.

#include "game/frame/FrameScenes.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}  // namespace engine

namespace game {
struct GameContent;
}  // namespace game

namespace app {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,      // the game could not start, draw or save
    kExitUsage = 2,       // bad command line or settings.json; nothing written
    kExitBadContent = 3,  // the designer data is wrong; nothing written
};

// The game's three scenes as the program registers them: the frame, the
// sounds, the economy of `content` and the screens. Tests that must see what
// the player sees start from this too.
game::FrameSceneSetup GameSceneSetup(const game::GameContent& content, std::shared_ptr<engine::AudioMixer> mixer);

// args without the program name.
int RunTicks(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace app
