#include "runtime/startup.h"

#include <csignal>

#include "runtime/break_request.h"
#include "runtime/run_error_codes.h"
#include "runtime/text_channel.h"

void startRun() {
    ioStatus = 0;
    installBreakHandler();
    // A write to a pipe that nobody reads fails with EPIPE, which the
    // channel records like any refused write, instead of killing the
    // process before the run could end with its code and line.
    std::signal(SIGPIPE, SIG_IGN);
    bindChannel(inputChannel, "");
    openForReading(inputChannel);
    bindChannel(outputChannel, "");
    openForWriting(outputChannel);
}
