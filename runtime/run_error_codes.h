// The codes a run can end with, and the pending I/O result that holds one
// of them until the caller's checkIo. The channels record failures here and
// the end path reports them; this header calls neither.
#pragma once

#include <cstdint>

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
inline std::uint16_t ioStatus = 0;
