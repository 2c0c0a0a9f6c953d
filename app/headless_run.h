// A run with no window: frames of a scene on a fixed step, optionally played by the bot, ending in
// a one-line JSON summary on stdout.
#pragma once

#include "app/command_line.h"

namespace quintara::app {

int RunHeadless(Options& options);

}  // namespace quintara::app
