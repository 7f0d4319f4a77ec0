// The break request on POSIX hosts: SIGINT (see runtime/break_request.h).
#include <csignal>

#include "runtime/break_request.h"

namespace {

extern "C" void onInterrupt(int) {
    noteBreakRequest();
}

}  // namespace

void installBreakHandler() {
    struct sigaction atStart {};
    sigaction(SIGINT, nullptr, &atStart);
    if (atStart.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: an interrupted open or read returns EINTR
    sigaction(SIGINT, &action, nullptr);
}
