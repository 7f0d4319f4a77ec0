/*
 * Ignores SIGPIPE process-wide; startRun calls it after the break handler.
 */
#include "runtime/host_process.h"

#include <csignal>

void prepareHostProcess() {
    std::signal(SIGPIPE, SIG_IGN);
}
