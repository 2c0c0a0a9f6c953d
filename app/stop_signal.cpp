// The stop signals' handler does nothing but record the signal, which is all that is safe there.
#include "app/stop_signal.h"

#include <csignal>
#include <initializer_list>

namespace quintara::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void RecordStopSignal(int signal) { stopSignal = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = RecordStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_RESTART;  // reads and writes carry on; the loop checks
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

int ExitCode(int otherwise) { return stopSignal != 0 ? 128 + stopSignal : otherwise; }

}  // namespace quintara::app
