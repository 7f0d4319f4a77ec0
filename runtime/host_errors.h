// How the host's error numbers become the program's run-time error codes.
//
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
#pragma once

#include <cstdint>

enum class HostOperation { openForReading, create, read, write, close };

std::uint16_t runErrorCodeFor(int hostError, HostOperation operation);
