#include "app/StopSignals.h"

#include <csignal>

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#endif

namespace app {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    // A second signal while the first is being handled ends the program at once.
    if (gStopSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    gStopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
#if defined(__unix__) || defined(__APPLE__)
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

int StopSignal() {
    return gStopSignal;
}

}  // namespace app
