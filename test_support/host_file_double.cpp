/*
 * Provides in-memory services for the two run files, plus wrappers that count, log and fail host
 * calls before passing each one on. installHostFileDouble puts the wrappers into hostFiles. Each
 * wrapper consults nextCallFails first, then forwards the call to the memory services or the
 * system ones, whichever hostFileDouble.store names at that moment.
 */
#include "test_support/host_file_double.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "runtime/host_files.h"

HostFileDouble hostFileDouble;

namespace {

// Files in memory.

constexpr int INPUT_HANDLE = 3;
// Fixed handles are enough because each memory file can be open only once at a time.
constexpr int OUTPUT_HANDLE = 4;

[[noreturn]] void misuse(const char* what) {
    std::fprintf(stderr, "host file services misused: %s\n", what);
    std::abort();
}

// The read position restarts at 0 on each open, so a reopened input is read from its start.
HostResult memoryOpenForReading(const char* name) {
    MemoryFiles& files = hostFileDouble.memory;
    if (std::strcmp(name, "input.txt") != 0) return HostResult{-1, ENOENT};
    if (files.inputOpen) misuse("input.txt opened twice");
    files.inputOpen = true;
    files.inputPosition = 0;
    return HostResult{INPUT_HANDLE, 0};
}

// Creating the file empties any earlier output. Only output.txt can be created.
HostResult memoryCreate(const char* name) {
    MemoryFiles& files = hostFileDouble.memory;
    if (std::strcmp(name, "output.txt") != 0) return HostResult{-1, EACCES};
    if (files.outputOpen) misuse("output.txt created twice");
    files.outputOpen = true;
    files.outputExists = true;
    files.output.clear();
    return HostResult{OUTPUT_HANDLE, 0};
}

HostResult memoryRead(int handle, unsigned char* into, std::size_t count) {
    MemoryFiles& files = hostFileDouble.memory;
    if (handle != INPUT_HANDLE || !files.inputOpen) misuse("read from a handle not open for reading");
    // Example: 10 bytes of input, position 8, count 512 and readLimit 4 hand out 2 bytes. At the
    // end of the input, 0 bytes are handed out.
    const std::size_t available = std::min({files.input.size() - files.inputPosition, count, files.readLimit});
    if (available > 0) std::memcpy(into, files.input.data() + files.inputPosition, available);
    files.inputPosition += available;
    return HostResult{static_cast<int>(available), 0};
}

HostResult memoryWrite(int handle, const unsigned char* from, std::size_t count) {
    MemoryFiles& files = hostFileDouble.memory;
    if (handle != OUTPUT_HANDLE || !files.outputOpen) misuse("write to a handle not open for writing");
    files.output.insert(files.output.end(), from, from + count);
    return HostResult{static_cast<int>(count), 0};
}

HostResult memoryClose(int handle) {
    MemoryFiles& files = hostFileDouble.memory;
    if (handle != INPUT_HANDLE && handle != OUTPUT_HANDLE) misuse("close of a handle never opened");
    // Selects the flag of the file the handle names, so closing one file leaves the other open.
    bool& open = handle == INPUT_HANDLE ? files.inputOpen : files.outputOpen;
    if (!open) misuse("close of a handle not open");
    open = false;
    return HostResult{0, 0};
}

constexpr HostFileServices MEMORY_FILE_SERVICES{memoryOpenForReading, memoryCreate, memoryRead, memoryWrite,
                                                memoryClose};

const HostFileServices& files() {
    // Chosen on each call, so a change to store after installation takes effect at the next call.
    return hostFileDouble.store == FileStore::memory ? MEMORY_FILE_SERVICES : SYSTEM_FILE_SERVICES;
}

// The fault plan and the log, over either kind of files.

// The file each open handle belongs to, for the log.
std::map<int, std::string> handleNames;

std::string nameOf(int handle) {
    const auto found = handleNames.find(handle);
    // Handles not opened through the double appear in the log as "?".
    return found == handleNames.end() ? "?" : found->second;
}

void remember(const HostResult& opened, const char* name) {
    // Only a successful open is recorded. A name stays until its handle number is opened again.
    if (opened.error == 0) handleNames[opened.value] = name;
}

// Counts and logs the call; true when the plan makes it fail.
bool nextCallFails(const char* service, const std::string& name) {
    HostFileDouble& state = hostFileDouble;
    // Every call is counted and logged before the plan decides, so failed calls also get numbers
    // and log lines. The log is written with write directly, so it adds no counted calls.
    ++state.calls;
    if (state.logHandle >= 0) {
        const std::string line = std::string(service) + " " + name + "\n";
        if (::write(state.logHandle, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            std::perror("host call log");
            std::abort();
        }
    }
    const FaultPlan& plan = state.plan;
    if (plan.failingCall == 0) return false;
    // Example: failingCall 3 fails call 3 alone, or calls 3, 4, 5 and onward when the failure is
    // persistent.
    return state.calls == plan.failingCall || (plan.persistent && state.calls > plan.failingCall);
}

HostResult failure() {
    return HostResult{-1, hostFileDouble.plan.error};
}

HostResult doubleOpenForReading(const char* name) {
    if (nextCallFails("openForReading", name)) return failure();
    const HostResult result = files().openForReading(name);
    remember(result, name);
    return result;
}

HostResult doubleCreate(const char* name) {
    if (nextCallFails("create", name)) return failure();
    const HostResult result = files().create(name);
    remember(result, name);
    return result;
}

HostResult doubleRead(int handle, unsigned char* into, std::size_t count) {
    if (nextCallFails("read", nameOf(handle))) return failure();
    return files().read(handle, into, count);
}

HostResult doubleWrite(int handle, const unsigned char* from, std::size_t count) {
    if (nextCallFails("write", nameOf(handle))) return failure();
    const FaultPlan& plan = hostFileDouble.plan;
    // calls already holds this call's number. A call that the plan fails has returned before this
    // point.
    if (hostFileDouble.calls == plan.shortWriteCall) count = std::min(count, plan.keep);
    return files().write(handle, from, count);
}

HostResult doubleClose(int handle) {
    const bool fails = nextCallFails("close", nameOf(handle));
    // The close is made even when it is to fail, so the handle ends up closed either way.
    const HostResult result = files().close(handle);
    return fails ? failure() : result;
}

}  // namespace

void installHostFileDouble(HostFileDouble setup) {
    hostFileDouble = std::move(setup);
    // Counting restarts, so the first call is numbered 1 whatever count setup held.
    hostFileDouble.calls = 0;
    handleNames.clear();
    hostFiles = HostFileServices{doubleOpenForReading, doubleCreate, doubleRead, doubleWrite, doubleClose};
}
