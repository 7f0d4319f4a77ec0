// The program over the host file double of test_support/, for the fault
// test. It runs exactly what the real entry runs, on the real files, after
// installing the double with the fault plan given on the command line
// (which the real program never reads):
//
//   --log FILE          append one line per host call to FILE: the
//                       service and the file it concerns, e.g.
//                       "read input.txt" (FILE is opened before the run and
//                       is not a host call of the program)
//   --fail-call K       host call K (counted from 1) fails ...
//   --error E           ... with host error number E; nothing is done
//                       for a failing open, create, read or write, while a
//                       failing close still closes, as the host does
//   --persistent        ... and so does every later call
//   --short-write K     host call K, a write, stores only ...
//   --keep J            ... its first J bytes and reports that count
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/startup.h"
#include "solver/driver.h"
#include "test_support/host_file_double.h"

namespace {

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

HostFileDouble configure(int argc, char** argv) {
    HostFileDouble setup{};
    FaultPlan& plan = setup.plan;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--log") {
            if (i + 1 >= argc) usage("missing file");
            setup.logHandle = ::open(argv[++i], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
            if (setup.logHandle < 0) usage("cannot open the log");
        } else if (option == "--fail-call") {
            plan.failingCall = numberAfter(i, argc, argv);
        } else if (option == "--error") {
            plan.error = static_cast<int>(numberAfter(i, argc, argv));
        } else if (option == "--persistent") {
            plan.persistent = true;
        } else if (option == "--short-write") {
            plan.shortWriteCall = numberAfter(i, argc, argv);
        } else if (option == "--keep") {
            plan.keep = static_cast<std::size_t>(numberAfter(i, argc, argv));
        } else {
            usage("unknown option");
        }
    }
    if (plan.failingCall != 0 && plan.error == 0) usage("--fail-call needs --error");
    return setup;
}

}  // namespace

int main(int argc, char** argv) {
    installHostFileDouble(configure(argc, argv));
    startRun();
    runSolver();
}
