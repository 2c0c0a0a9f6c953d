// The command line and the kind of run it asks for.
#include "app/app_main.h"

#include <iostream>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/stop_signal.h"
#include "app/window_front_end.h"

namespace quintara::app {

int RunApp(const std::vector<std::string>& args, bool catchStopSignals) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "quintara: " << parsed.error << "\n";
    return 2;
  }
  Options& o = parsed.options;
  if (o.help) {
    std::cout << HelpText();
    return 0;
  }
  if (o.version) {
    std::cout << "quintara " << QUINTARA_VERSION << "\n";
    return 0;
  }
  if (catchStopSignals) CatchStopSignals();
  // A replay plays headless unless it is to be seen.
  if (!o.replay.empty()) o.headless = o.headless || (!o.window && !o.offscreen && o.screenshot.empty());
  return o.headless ? RunHeadless(o) : RunWindowFrontEnd(o);
}

}  // namespace quintara::app
