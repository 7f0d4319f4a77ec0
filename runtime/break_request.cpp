#include "runtime/break_request.h"

#include <csignal>

#include "runtime/run_error.h"

namespace {

volatile std::sig_atomic_t breakRequested = 0;
bool breaksIgnored = false;

extern "C" void noteBreakRequest(int) {
    breakRequested = 1;
}

}  // namespace

void installBreakHandler() {
    struct sigaction atStart {};
    sigaction(SIGINT, nullptr, &atStart);
    if (atStart.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = noteBreakRequest;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: see the header
    sigaction(SIGINT, &action, nullptr);
}

void actOnBreakRequest() {
    if (breakRequested != 0 && !breaksIgnored) {
        terminate(RunErrorCode::USER_BREAK);
    }
}

void ignoreBreakRequests() {
    breaksIgnored = true;
}
