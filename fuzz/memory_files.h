// Host file services over two files held in memory, "input.txt" and
// "output.txt", so that fuzz targets run the channels without touching the
// disk. Reads hand out at most `readLimit` bytes per call, so a target can
// vary where the blocks divide the text. Any misuse of the services (a call
// on a handle that is not open, a second close) stops the target at once.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/host_files.h"

namespace memory_files {

inline constexpr int INPUT_HANDLE = 3;
inline constexpr int OUTPUT_HANDLE = 4;

struct State {
    std::vector<unsigned char> input;
    std::size_t inputPosition = 0;
    std::size_t readLimit = 128;
    bool inputOpen = false;

    bool outputExists = false;
    std::vector<unsigned char> output;
    bool outputOpen = false;
};

inline State state;

[[noreturn]] inline void misuse(const char* what) {
    std::fprintf(stderr, "host file services misused: %s\n", what);
    std::abort();
}

inline HostResult openForReading(const char* name) {
    if (std::strcmp(name, "input.txt") != 0) return HostResult{-1, ENOENT};
    if (state.inputOpen) misuse("input.txt opened twice");
    state.inputOpen = true;
    state.inputPosition = 0;
    return HostResult{INPUT_HANDLE, 0};
}

inline HostResult create(const char* name) {
    if (std::strcmp(name, "output.txt") != 0) return HostResult{-1, EACCES};
    if (state.outputOpen) misuse("output.txt created twice");
    state.outputOpen = true;
    state.outputExists = true;
    state.output.clear();
    return HostResult{OUTPUT_HANDLE, 0};
}

inline HostResult read(int handle, unsigned char* into, std::size_t count) {
    if (handle != INPUT_HANDLE || !state.inputOpen) misuse("read from a handle not open for reading");
    std::size_t available = state.input.size() - state.inputPosition;
    if (available > count) available = count;
    if (available > state.readLimit) available = state.readLimit;
    if (available > 0) std::memcpy(into, state.input.data() + state.inputPosition, available);
    state.inputPosition += available;
    return HostResult{static_cast<int>(available), 0};
}

inline HostResult write(int handle, const unsigned char* from, std::size_t count) {
    if (handle != OUTPUT_HANDLE || !state.outputOpen) misuse("write to a handle not open for writing");
    state.output.insert(state.output.end(), from, from + count);
    return HostResult{static_cast<int>(count), 0};
}

inline HostResult close(int handle) {
    bool& open = handle == INPUT_HANDLE ? state.inputOpen : state.outputOpen;
    if ((handle != INPUT_HANDLE && handle != OUTPUT_HANDLE) || !open) misuse("close of a handle not open");
    open = false;
    return HostResult{0, 0};
}

inline constexpr HostFileServices SERVICES{openForReading, create, read, write, close};

// Starts over with `input` as the bytes of "input.txt" and no "output.txt".
inline void reset(const unsigned char* input, std::size_t size, std::size_t readLimit = 128) {
    state = State{};
    state.input.assign(input, input + size);
    state.readLimit = readLimit;
    hostFiles = SERVICES;
}

}  // namespace memory_files
