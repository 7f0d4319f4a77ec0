#include "runtime/host_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void prepareToWriteAll(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // madvise takes whole pages: from the page that holds the start. A
    // system without the advice refuses it, and the pages come one fault
    // at a time as before.
    const std::uintptr_t pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    static_cast<void>(start);
    static_cast<void>(bytes);
#endif
}
