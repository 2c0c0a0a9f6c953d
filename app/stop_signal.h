// SIGINT (Ctrl+C), SIGTERM, SIGHUP and SIGPIPE end a run as quitting does: the frame loop sees the
// signal, the store is saved, the summary printed, and the exit code is the shell's 128 + signal number.
#pragma once

namespace quintara::app {

// Installs the handlers. A signal that comes again changes nothing: some supervisors send one
// twice (timeout(1) to the process and then to its group), and the second must not kill the run
// while it saves.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// Logs which signal stopped the run, when one did.
void SayStopSignal();
// 128 + the signal, or `otherwise` when none came.
int ExitCode(int otherwise);

}  // namespace quintara::app
