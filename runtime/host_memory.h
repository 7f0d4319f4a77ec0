// The host's part in filling large tables: a hint that a range of memory is
// about to be written in full, so that its pages can be made present in one
// call instead of one fault at a time. A hint only: where the host cannot
// take it, nothing happens, and the memory works the same either way.
//  - POSIX: madvise with MADV_HUGEPAGE, so that the range is made of large
//    pages where the system keeps some free (a few faults and page-table
//    entries instead of thousands, about a third of a table's cost at 20
//    cities), then MADV_POPULATE_WRITE; each where the system has it.
//  - Windows: nothing.
#pragma once

#include <cstddef>

void prepareToWriteAll(void* start, std::size_t bytes);
