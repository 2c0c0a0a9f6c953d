// Entry point of the quintara executable.
#include <string>
#include <vector>

#include "app/app_main.h"

int main(int argc, char** argv) {
  return quintara::app::RunApp(std::vector<std::string>(argv + 1, argv + argc), /*catchStopSignals=*/true);
}
