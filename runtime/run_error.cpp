#include "runtime/run_error.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "runtime/break_request.h"
#include "runtime/text_channel.h"

namespace {

RunEndHandler runEndHandler = nullptr;

void writeToStandardOutput(const char* text, int length) {
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, static_cast<std::size_t>(length));
        if (written <= 0) return;
        text += written;
        length -= static_cast<int>(written);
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
