/*
 * Maps a POSIX errno, together with the operation that failed, to the run-time error code that the
 * channels store in ioStatus.
 */
#include "runtime/host_errors.h"

#include <cerrno>

#include "runtime/run_error_codes.h"

std::uint16_t runErrorCodeFor(int hostError, HostOperation operation) {
    using namespace RunErrorCode;
    switch (hostError) {
        // ENOENT is 2 only for openForReading; for create and every other operation it becomes 3.
        case ENOENT: return operation == HostOperation::openForReading ? FILE_NOT_FOUND : PATH_NOT_FOUND;
        case ENOTDIR: return PATH_NOT_FOUND;
        case EMFILE:
        case ENFILE: return TOO_MANY_OPEN_FILES;
        case EACCES:
        case EPERM:
        case EISDIR: return ACCESS_DENIED;
        case ENOSPC:
        case EDQUOT: return DISK_WRITE_ERROR;
        case EROFS: return DEVICE_ERROR_BASE + 0;
        case ENOMEDIUM: return DEVICE_ERROR_BASE + 2;
        case EMEDIUMTYPE: return DEVICE_ERROR_BASE + 7;
        case EIO:
            // EIO depends on the operation: a write gives 160, a read 161, an open or close 162.
            if (operation == HostOperation::write) return DEVICE_ERROR_BASE + 10;
            if (operation == HostOperation::read) return DEVICE_ERROR_BASE + 11;
            return DEVICE_ERROR_BASE + 12;
        default: return static_cast<std::uint16_t>(hostError);
    }
}
