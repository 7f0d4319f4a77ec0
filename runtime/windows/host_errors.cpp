#include "runtime/host_errors.h"

#include <windows.h>

#include "runtime/run_error_codes.h"

// Windows reports the same error for a file whatever the operation, and its
// device errors 19..31 (ERROR_WRITE_PROTECT..ERROR_GEN_FAILURE) are the
// device error numbers 0..12 raised by 19.
std::uint16_t runErrorCodeFor(int hostError, HostOperation) {
    using namespace RunErrorCode;
    switch (hostError) {
        case ERROR_FILE_NOT_FOUND: return FILE_NOT_FOUND;
        case ERROR_PATH_NOT_FOUND: return PATH_NOT_FOUND;
        case ERROR_TOO_MANY_OPEN_FILES: return TOO_MANY_OPEN_FILES;
        case ERROR_ACCESS_DENIED: return ACCESS_DENIED;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return DISK_WRITE_ERROR;
        default:
            if (hostError >= ERROR_WRITE_PROTECT && hostError <= ERROR_GEN_FAILURE) {
                return static_cast<std::uint16_t>(DEVICE_ERROR_BASE + (hostError - ERROR_WRITE_PROTECT));
            }
            return static_cast<std::uint16_t>(hostError);
    }
}
