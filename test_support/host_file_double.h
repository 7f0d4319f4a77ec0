// A double of the host's file services (runtime/host_files.h) for the tests
// and the fuzz targets. It serves the channels either from the real files or
// from the two files of a run, "input.txt" and "output.txt", held in memory;
// it fails host calls as a fault plan says, and can log every call. Once
// installed it serves every channel of the process.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

// Which host calls fail, counted from 1 in the order the program makes
// them. A failing open, create, read or write does nothing; a failing close
// still closes, as the host does.
struct FaultPlan {
    // The first call to fail (0: none), and the host error number it fails
    // with.
    long failingCall = 0;
    int error = 0;
    // A transient failure fails that call alone; a persistent one fails
    // every later call as well, as a device that is gone does.
    bool persistent = false;
    // The write made as call `shortWriteCall` (0: none) stores only its
    // first `keep` bytes and reports that count.
    long shortWriteCall = 0;
    std::size_t keep = 0;
};

// "input.txt" and "output.txt" held in memory; any other name is missing.
// A read hands out at most `readLimit` bytes, so that a caller can choose
// where the blocks divide the text. A misuse (a call on a handle that is not
// open, a second open, a second close) is a fault of the program: it stops
// the process with a message at once.
struct MemoryFiles {
    std::vector<unsigned char> input;
    std::size_t readLimit = std::numeric_limits<std::size_t>::max();
    std::size_t inputPosition = 0;
    bool inputOpen = false;

    bool outputExists = false;
    std::vector<unsigned char> output;
    bool outputOpen = false;
};

enum class FileStore { system, memory };

struct HostFileDouble {
    FileStore store = FileStore::system;
    // The files, with FileStore::memory.
    MemoryFiles memory;
    FaultPlan plan;
    // A file handle to append one line per host call to (the service and the
    // file, e.g. "read input.txt"), or -1 for no log. Each line is written at
    // once, so the log holds every call however the run ends.
    int logHandle = -1;
    // Host calls made since the double was installed.
    long calls = 0;
};

// The double's state, which its services read and change.
extern HostFileDouble hostFileDouble;

// Makes `setup` the double's state, with no call made yet, and puts the
// double's services in place of the host's.
void installHostFileDouble(HostFileDouble setup);
