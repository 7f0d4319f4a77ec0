// The single way a run ends: the normal end (terminate) and the run-time
// error exit (runError). Both close the two standard channels, ignoring
// what the closes report; a run-time error then prints
//   "Runtime error NNN at SSSS:OOOO." CR LF
// on standard output. The process exit status is the code's low 8 bits.
#pragma once

#include <cstdint>

#include "runtime/check_site.h"

namespace RunErrorCode {
inline constexpr std::uint16_t FILE_NOT_FOUND = 2;
inline constexpr std::uint16_t PATH_NOT_FOUND = 3;
inline constexpr std::uint16_t TOO_MANY_OPEN_FILES = 4;
inline constexpr std::uint16_t ACCESS_DENIED = 5;
inline constexpr std::uint16_t DISK_WRITE_ERROR = 101;
inline constexpr std::uint16_t FILE_NOT_OPEN = 103;
inline constexpr std::uint16_t FILE_NOT_OPEN_FOR_INPUT = 104;
inline constexpr std::uint16_t FILE_NOT_OPEN_FOR_OUTPUT = 105;
inline constexpr std::uint16_t INVALID_NUMERIC_FORMAT = 106;
inline constexpr std::uint16_t DEVICE_ERROR_BASE = 150;
inline constexpr std::uint16_t RANGE_CHECK_ERROR = 201;
inline constexpr std::uint16_t ARITHMETIC_OVERFLOW = 215;
inline constexpr std::uint16_t USER_BREAK = 255;
}  // namespace RunErrorCode

// The pending I/O result: 0, or the code of the first unreported failure.
extern std::uint16_t ioStatus;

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

// The text of the error line for `code` at `site`, CR LF included.
struct ErrorLine {
    char text[33];  // "Runtime error 215 at 0002:01D2." and CR LF
    int length;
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
