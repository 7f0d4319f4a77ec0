#include "runtime/host_files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// No call is retried after EINTR: an interrupted call is how a break
// request reaches the channel that waits in it.
HostResult fromSystem(long result) {
    if (result < 0) return HostResult{-1, errno};
    return HostResult{static_cast<int>(result), 0};
}

HostResult systemOpenForReading(const char* name) {
    return fromSystem(::open(name, O_RDONLY | O_CLOEXEC));
}

HostResult systemCreate(const char* name) {
    return fromSystem(::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

HostResult systemRead(int handle, unsigned char* into, std::size_t count) {
    return fromSystem(::read(handle, into, count));
}

HostResult systemWrite(int handle, const unsigned char* from, std::size_t count) {
    return fromSystem(::write(handle, from, count));
}

HostResult systemClose(int handle) {
    return fromSystem(::close(handle));
}

}  // namespace

const HostFileServices SYSTEM_FILE_SERVICES{
    systemOpenForReading, systemCreate, systemRead, systemWrite, systemClose,
};

HostFileServices hostFiles = SYSTEM_FILE_SERVICES;
