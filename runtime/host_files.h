// The host's file services under the text channels: the one place the
// program touches files. Channels call through `hostFiles`, so a test can
// replace any service (to fail the k-th call with a chosen error, or to
// store fewer bytes than asked); the program pays one indirect call per
// block for that.
//
// Every service returns a HostResult: `error` is the host's error number
// (0 on success), and `value` is the handle (opens) or the byte count
// (read and write).
#pragma once

#include <cstddef>

struct HostResult {
    int value;
    int error;
};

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
