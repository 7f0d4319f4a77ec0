// How the host's error numbers become the program's run-time error codes.
// One table per host, chosen by the build.
//
// POSIX (runtime/posix/host_errors.cpp):
//   ENOENT             2 when opening for reading, 3 otherwise
//   ENOTDIR            3
//   EMFILE, ENFILE     4
//   EACCES, EPERM,
//   EISDIR             5
//   ENOSPC, EDQUOT     101 (as a short write)
//   EROFS              150 (write-protected medium)
//   ENOMEDIUM          152 (drive not ready)
//   EMEDIUMTYPE        157 (unknown medium)
//   EIO                160 on a write, 161 on a read, 162 otherwise
//   anything else      the host's own error number
//
// Windows (runtime/windows/host_errors.cpp), whatever the operation:
//   ERROR_FILE_NOT_FOUND       2
//   ERROR_PATH_NOT_FOUND       3
//   ERROR_TOO_MANY_OPEN_FILES  4
//   ERROR_ACCESS_DENIED        5
//   ERROR_DISK_FULL,
//   ERROR_HANDLE_DISK_FULL     101 (as a short write)
//   ERROR_WRITE_PROTECT (19)   150 (write-protected medium)
//   ... through ...            150 + (error - 19): ERROR_NOT_READY 152,
//                              ERROR_NOT_DOS_DISK 157 (unknown medium),
//                              ERROR_WRITE_FAULT 160, ERROR_READ_FAULT 161
//   ERROR_GEN_FAILURE (31)     162 (general failure)
//   anything else              the host's own error number, such as 32
//                              for a file that another program holds
//                              open without sharing it
#pragma once

#include <cstdint>

enum class HostOperation { openForReading, create, read, write, close };

std::uint16_t runErrorCodeFor(int hostError, HostOperation operation);
