// The host's file services under the text channels: the one place the
// program touches files. Channels call through `hostFiles`, so a test can
// replace any service (to fail the k-th call with a chosen error, or to
// store fewer bytes than asked); the program pays one indirect call per
// block for that.
//
// Every service returns a HostResult: `error` is the host's error number
// (0 on success), and `value` is the handle (opens) or the byte count
// (read and write).
//
// Each host has its own services, chosen by the build:
//  - POSIX (runtime/posix/host_files.cpp): open, read, write and close; a
//    handle is the file descriptor.
//  - Windows (runtime/windows/host_files.cpp): CreateFile, ReadFile,
//    WriteFile and CloseHandle; a handle is the Windows handle held in an
//    int (Windows keeps handle values within 32 bits for that). Bytes pass
//    as they are, with no line-end translation, on the console as well.
#pragma once

#include <cstddef>

struct HostResult {
    int value;
    int error;
};

// The console's standard input and output, on every host; the host's
// services map them to its own standard handles. No handle of an opened
// file has either value.
inline constexpr int CONSOLE_INPUT_HANDLE = 0;
inline constexpr int CONSOLE_OUTPUT_HANDLE = 1;

struct HostFileServices {
    HostResult (*openForReading)(const char* name);
    // Creates the file, or empties it when it exists.
    HostResult (*create)(const char* name);
    HostResult (*read)(int handle, unsigned char* into, std::size_t count);
    HostResult (*write)(int handle, const unsigned char* from, std::size_t count);
    HostResult (*close)(int handle);
};

// The services of the operating system.
extern const HostFileServices SYSTEM_FILE_SERVICES;

// The services in use; SYSTEM_FILE_SERVICES unless a test replaced them.
extern HostFileServices hostFiles;
