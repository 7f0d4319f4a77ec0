// The single way a run ends: the normal end (terminate) and the run-time
// error exit (runError). Both close the two standard channels, ignoring
// what the closes report; a run-time error then prints
//   "Runtime error NNN at SSSS:OOOO." CR LF
// on standard output. The process exit status is the code's low 8 bits.
// The codes, and the pending I/O result that checkIo tests, are in
// runtime/run_error_codes.h.
#pragma once

#include <cstdint>

#include "runtime/check_site.h"
#include "runtime/run_error_codes.h"

// Ends the run with `code`, naming `site` as the location.
[[noreturn]] void runError(std::uint16_t code, CheckSite site);

// If an I/O failure is pending, ends the run with it at `site`.
inline void checkIo(CheckSite site) {
    if (ioStatus != 0) {
        runError(ioStatus, site);
    }
}

// The normal end, with `code` as exit status and no message.
[[noreturn]] void terminate(std::uint16_t code);

// The text of the error line for `code` at `site`, CR LF included. The
// code shows as its last three decimal digits: 2 as 002, 1234 as 234.
struct ErrorLine {
    char text[34];  // "Runtime error 215 at 0002:01D2.", CR LF and a NUL
    int length;     // without the NUL
};
ErrorLine formatErrorLine(std::uint16_t code, CheckSite site);

// How a run ends. The program installs nothing and so ends the process; a
// test harness may install a handler that records the end and leaves by an
// exception, so that the solver can be driven in-process. A handler must
// not return.
struct RunEnd {
    std::uint16_t code;
    bool isError;
    CheckSite site;
};
using RunEndHandler = void (*)(const RunEnd&);
RunEndHandler setRunEndHandler(RunEndHandler handler);
