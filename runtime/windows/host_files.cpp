#include "runtime/host_files.h"

#include <windows.h>

namespace {

// Windows keeps the values of its handles within 32 bits, so that they can
// pass through an int; they are multiples of 4, never the console's 0 or 1.
HANDLE systemHandle(int handle) {
    if (handle == CONSOLE_INPUT_HANDLE) return GetStdHandle(STD_INPUT_HANDLE);
    if (handle == CONSOLE_OUTPUT_HANDLE) return GetStdHandle(STD_OUTPUT_HANDLE);
    return LongToHandle(handle);
}

HostResult failed() {
    return HostResult{-1, static_cast<int>(GetLastError())};
}

HostResult opened(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return failed();
    return HostResult{HandleToLong(handle), 0};
}

// Others may read, write, rename or delete the input while it is read, as
// on POSIX hosts; the output may be read while it is written.
HostResult systemOpenForReading(const char* name) {
    return opened(CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

HostResult systemCreate(const char* name) {
    return opened(
        CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

HostResult systemRead(int handle, unsigned char* into, std::size_t count) {
    DWORD got = 0;
    if (!ReadFile(systemHandle(handle), into, static_cast<DWORD>(count), &got, nullptr)) {
        // A pipe whose writer has gone reports its end of file this way.
        if (GetLastError() == ERROR_BROKEN_PIPE) return HostResult{0, 0};
        return failed();
    }
    return HostResult{static_cast<int>(got), 0};
}

HostResult systemWrite(int handle, const unsigned char* from, std::size_t count) {
    DWORD written = 0;
    if (!WriteFile(systemHandle(handle), from, static_cast<DWORD>(count), &written, nullptr)) return failed();
    return HostResult{static_cast<int>(written), 0};
}

HostResult systemClose(int handle) {
    if (!CloseHandle(systemHandle(handle))) return failed();
    return HostResult{0, 0};
}

}  // namespace

const HostFileServices SYSTEM_FILE_SERVICES{
    systemOpenForReading, systemCreate, systemRead, systemWrite, systemClose,
};

HostFileServices hostFiles = SYSTEM_FILE_SERVICES;
