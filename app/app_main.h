// The game as one call: the command line in, the exit code out. main() is this; so is the
// library's runGame, called by a JVM that loaded the game.
#pragma once

#include <string>
#include <vector>

namespace quintara::app {

// `catchStopSignals`: the run takes Ctrl+C, SIGTERM and SIGHUP to end as quitting does (not when a
// JVM that started the game owns the process's signals).
int RunApp(const std::vector<std::string>& args, bool catchStopSignals);

}  // namespace quintara::app
