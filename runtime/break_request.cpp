#include "runtime/break_request.h"

#include <atomic>

#include "runtime/run_error.h"

namespace {

// Set by a signal handler or by a thread of the host's own: it must be
// lock-free to be safe in both.
std::atomic<bool> breakRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool breaksIgnored = false;

}  // namespace

void noteBreakRequest() {
    breakRequested.store(true);
}

void actOnBreakRequest() {
    if (breakRequested.load() && !breaksIgnored) {
        terminate(RunErrorCode::USER_BREAK);
    }
}

void ignoreBreakRequests() {
    breaksIgnored = true;
}
