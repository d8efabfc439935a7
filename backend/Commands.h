#pragma once

// The operator's command line of ticks-backend, as a function so tests run
// it as the program does:
//   serve --db FILE [--port N]         serve until stopped; prints the port
//   title-data set KEY VALUE --db FILE set one title data value
//   players --db FILE                  one player a line
//   player debug PLAYERID on|off --db FILE  sets or removes the player's
//                                      operator key "!DebugTools" ("true")
//   push PLAYERID JSON --db FILE       queues a message for the player's
//                                      game: a JSON object of texts
//   inventory grant PLAYERID ITEMID --db FILE
//                                      gives the player one item; prints
//                                      the new instance id
// Exit codes: 0 done, 1 the command failed (the store cannot be opened,
// the port is taken), 2 the arguments are wrong (a usage line follows).

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace backend {

inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// args excludes the program name. serve calls waitForStop once it listens
// and stops serving when that returns.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const std::function<void()>& waitForStop);

} // namespace backend
