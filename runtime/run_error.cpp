#include "runtime/run_error.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/break_request.h"
#include "runtime/host_files.h"
#include "runtime/text_channel.h"

namespace {

RunEndHandler runEndHandler = nullptr;

// Straight through the system's own service, never a replaced one: the
// line is the run's report, not one of its file operations.
void writeToStandardOutput(const char* text, int length) {
    while (length > 0) {
        const HostResult written = SYSTEM_FILE_SERVICES.write(
            CONSOLE_OUTPUT_HANDLE, reinterpret_cast<const unsigned char*>(text), static_cast<std::size_t>(length));
        if (written.error != 0 || written.value <= 0) return;
        text += written.value;
        length -= written.value;
    }
}

[[noreturn]] void endRun(const RunEnd& end) {
    if (runEndHandler != nullptr) {
        runEndHandler(end);
        std::abort();
    }
    ignoreBreakRequests();
    closeChannel(inputChannel);
    closeChannel(outputChannel);
    if (end.isError) {
        const ErrorLine line = formatErrorLine(end.code, end.site);
        writeToStandardOutput(line.text, line.length);
    }
    std::_Exit(end.code & 0xFF);
}

}  // namespace

ErrorLine formatErrorLine(std::uint16_t code, CheckSite site) {
    ErrorLine line{};
    // A code above 999 keeps its last three digits: the line has one width.
    line.length = std::snprintf(line.text, sizeof line.text, "Runtime error %03u at %04X:%04X.\r\n",
                                static_cast<unsigned>(code % 1000), unsigned{site.segment}, unsigned{site.offset});
    return line;
}

void runError(std::uint16_t code, CheckSite site) {
    endRun(RunEnd{code, true, site});
}

void terminate(std::uint16_t code) {
    endRun(RunEnd{code, false, CheckSite{0, 0}});
}

RunEndHandler setRunEndHandler(RunEndHandler handler) {
    const RunEndHandler previous = runEndHandler;
    runEndHandler = handler;
    return previous;
}
