/*
 * On Windows, prepareToWriteAll does nothing with the region it is given.
 */
#include "runtime/host_memory.h"

void prepareToWriteAll(void*, std::size_t) {}
