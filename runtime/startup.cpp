/*
 * Readies a run: pending I/O cleared, handlers installed, both console channels opened.
 */
#include "runtime/startup.h"

#include "runtime/break_request.h"
#include "runtime/host_process.h"
#include "runtime/run_error_codes.h"
#include "runtime/text_channel.h"

void startRun() {
    ioStatus = 0;
    installBreakHandler();
    prepareHostProcess();
    // An empty name selects the console, so opening touches no file.
    bindChannel(inputChannel, "");
    openForReading(inputChannel);
    bindChannel(outputChannel, "");
    openForWriting(outputChannel);
}
