// The program with a fault-injecting layer over its host file services, for
// the fault tests. It runs exactly what the real entry runs, after putting
// a wrapper around every host file call; the wrapper is configured from the
// command line (which the real program never reads):
//
//   --log FILE          append one line per host call to FILE: the
//                       operation and the file it concerns, e.g.
//                       "read input.txt" (FILE is opened before the run and
//                       is not a host call of the program)
//   --fail-call K       host call K (counted from 1) fails ...
//   --error E           ... with host error number E; nothing is done
//                       for a failing open, create, read or write, while a
//                       failing close still closes, as the host does
//   --short-write K     host call K, a write, stores only ...
//   --keep J            ... its first J bytes and reports that count
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/host_files.h"
#include "runtime/startup.h"
#include "solver/driver.h"

namespace {

struct FaultPlan {
    long failCall = 0;
    int error = 0;
    long shortWriteCall = 0;
    long keep = 0;
};

FaultPlan plan;
long callCount = 0;
int logHandle = -1;

constexpr int MAX_HANDLES = 64;
char handleNames[MAX_HANDLES][80];

const char* nameOf(int handle) {
    if (handle < 0 || handle >= MAX_HANDLES || handleNames[handle][0] == '\0') return "?";
    return handleNames[handle];
}

void remember(int handle, const char* name) {
    if (handle < 0 || handle >= MAX_HANDLES) return;
    std::snprintf(handleNames[handle], sizeof handleNames[handle], "%s", name);
}

// Counts the call and logs it; true when this call is the one to fail.
bool nextCallFails(const char* operation, const char* name) {
    ++callCount;
    if (logHandle >= 0) {
        char line[128];
        const int length = std::snprintf(line, sizeof line, "%s %s\n", operation, name);
        if (::write(logHandle, line, static_cast<std::size_t>(length)) != length) std::abort();
    }
    return callCount == plan.failCall;
}

HostResult failure() {
    return HostResult{-1, plan.error};
}

HostResult openForReading(const char* name) {
    if (nextCallFails("openForReading", name)) return failure();
    const HostResult result = SYSTEM_FILE_SERVICES.openForReading(name);
    if (result.error == 0) remember(result.value, name);
    return result;
}

HostResult create(const char* name) {
    if (nextCallFails("create", name)) return failure();
    const HostResult result = SYSTEM_FILE_SERVICES.create(name);
    if (result.error == 0) remember(result.value, name);
    return result;
}

HostResult read(int handle, unsigned char* into, std::size_t count) {
    if (nextCallFails("read", nameOf(handle))) return failure();
    return SYSTEM_FILE_SERVICES.read(handle, into, count);
}

HostResult write(int handle, const unsigned char* from, std::size_t count) {
    const bool fails = nextCallFails("write", nameOf(handle));
    if (fails) return failure();
    if (callCount == plan.shortWriteCall) {
        const std::size_t kept = std::min(count, static_cast<std::size_t>(plan.keep));
        const HostResult stored = SYSTEM_FILE_SERVICES.write(handle, from, kept);
        if (stored.error != 0) return stored;
        return HostResult{stored.value, 0};
    }
    return SYSTEM_FILE_SERVICES.write(handle, from, count);
}

HostResult close(int handle) {
    const bool fails = nextCallFails("close", nameOf(handle));
    const HostResult result = SYSTEM_FILE_SERVICES.close(handle);
    return fails ? failure() : result;
}

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "route-solver-with-faults: %s\n", problem);
    std::exit(125);
}

long numberAfter(int& i, int argc, char** argv) {
    if (i + 1 >= argc) usage("missing number");
    char* end = nullptr;
    const long value = std::strtol(argv[++i], &end, 10);
    if (*end != '\0' || value < 0) usage("bad number");
    return value;
}

void configure(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--log") {
            if (i + 1 >= argc) usage("missing file");
            logHandle = ::open(argv[++i], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            if (logHandle < 0) usage("cannot open the log");
        } else if (option == "--fail-call") {
            plan.failCall = numberAfter(i, argc, argv);
        } else if (option == "--error") {
            plan.error = static_cast<int>(numberAfter(i, argc, argv));
        } else if (option == "--short-write") {
            plan.shortWriteCall = numberAfter(i, argc, argv);
        } else if (option == "--keep") {
            plan.keep = numberAfter(i, argc, argv);
        } else {
            usage("unknown option");
        }
    }
    if (plan.failCall != 0 && plan.error == 0) usage("--fail-call needs --error");
}

}  // namespace

int main(int argc, char** argv) {
    configure(argc, argv);
    hostFiles = HostFileServices{openForReading, create, read, write, close};
    startRun();
    runSolver();
}
