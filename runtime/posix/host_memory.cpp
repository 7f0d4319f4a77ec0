#include "runtime/host_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void prepareToWriteAll(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // madvise takes whole pages: from the page that holds the start. Large
    // pages fill only the stretches of the range that they cover in full,
    // so nothing beyond it is touched. A system without an advice refuses
    // it, and the pages come as before: small, one fault at a time.
    const std::uintptr_t pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    static_cast<void>(start);
    static_cast<void>(bytes);
#endif
}
