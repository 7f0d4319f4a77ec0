#include "runtime/run_error.h"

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

void putDigits(char*& out, unsigned value, int count, unsigned base) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    for (int i = count - 1; i >= 0; --i) {
        out[i] = DIGITS[value % base];
        value /= base;
    }
    out += count;
}

void putText(char*& out, const char* text) {
    while (*text != '\0') *out++ = *text++;
}

}  // namespace

ErrorLine formatErrorLine(std::uint16_t code, CheckSite site) {
    ErrorLine line{};
    char* out = line.text;
    putText(out, "Runtime error ");
    putDigits(out, code, 3, 10);
    putText(out, " at ");
    putDigits(out, site.segment, 4, 16);
    putText(out, ":");
    putDigits(out, site.offset, 4, 16);
    putText(out, ".\r\n");
    line.length = static_cast<int>(out - line.text);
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
