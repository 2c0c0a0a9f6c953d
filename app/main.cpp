// Entry point of the quintara executable; the command line lives in app/command_line.
#include "engine/core/log.h"

int main() {
  engine::log::Info("quintara");
  return 0;
}
