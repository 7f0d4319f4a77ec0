#include "runtime/startup.h"

#include "runtime/break_request.h"
#include "runtime/run_error.h"
#include "runtime/text_channel.h"

void startRun() {
    ioStatus = 0;
    installBreakHandler();
    bindChannel(inputChannel, "");
    openForReading(inputChannel);
    bindChannel(outputChannel, "");
    openForWriting(outputChannel);
}
