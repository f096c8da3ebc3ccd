// Ctrl-C and SIGTERM on a terminal run: instead of dying where it stands, the program ends the
// frame it is in and quits as it does when the window closes, so a pending save is written.
#pragma once

namespace app {

// Installs the handlers for SIGINT and SIGTERM (desktop builds; elsewhere nothing).
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();

}  // namespace app
