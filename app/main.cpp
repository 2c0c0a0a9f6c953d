// Entry point of the quintara executable.
#include <iostream>

#include "app/command_line.h"
#include "app/headless_run.h"
#include "app/stop_signal.h"
#include "app/window_run.h"

int main(int argc, char** argv) {
  using namespace quintara::app;
  ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
  CatchStopSignals();
  return o.headless ? RunHeadless(o) : RunWindowed(o);
}
