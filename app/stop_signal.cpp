// The stop signals' handler does nothing but record the signal, which is all that is safe there.
#include "app/stop_signal.h"

#include <csignal>
#include <cstring>
#include <initializer_list>

#include "engine/core/log.h"

namespace quintara::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

// The first signal is the one the exit code reports.
void RecordStopSignal(int signal) {
  if (stopSignal == 0) stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // reads and writes carry on; the loop checks the flag
  // A closed output pipe (`quintara ... | head`) ends the run as the others do, and every later
  // write to it fails quietly instead of killing the run before it saves.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

void SayStopSignal() {
  if (stopSignal != 0) engine::log::Info("stopped by signal {} ({})", stopSignal, strsignal(stopSignal));
}

int ExitCode(int otherwise) { return stopSignal != 0 ? 128 + stopSignal : otherwise; }

}  // namespace quintara::app
