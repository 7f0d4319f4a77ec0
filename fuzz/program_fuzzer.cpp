// The whole program in-process on arbitrary bytes of "input.txt", over
// files held in memory. The run's end is intercepted and followed by the
// closes of the end path, and the outcome must be one the program can have:
// status 0 with the canonical decimal text of the result in "output.txt",
// or a run-time error that input alone can cause (106, 201, 215) at a known
// check with "output.txt" empty. Crashes, hangs and sanitizer reports are
// findings too.
//
// The search's time grows with the factorial of the city count, so the
// problem is first read alone, and the whole run goes ahead only when a
// bound on the routes the search can try is small; otherwise the
// reading alone is checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/run_error.h"
#include "runtime/startup.h"
#include "runtime/text_channel.h"
#include "solver/check_sites.h"
#include "solver/driver.h"
#include "solver/solver_state.h"
#include "test_support/host_file_double.h"
#include "test_support/run_end_trap.h"

namespace {

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void startOver(const std::uint8_t* data, std::size_t size) {
    installHostFileDouble(
        {.store = FileStore::memory, .memory = {.input = std::vector<unsigned char>(data, data + size)}});
    solverState = SolverState{};
    startRun();
}

// Runs `stage` until the run ends and returns how it ended; then closes
// both channels as the end path does, ignoring what they report.
RunEnd runToEnd(const std::function<void()>& stage) {
    const std::optional<RunEnd> end = runUntilEnd(stage);
    if (!end) finding("the stage returned without ending the run");
    closeChannel(inputChannel);
    closeChannel(outputChannel);
    return *end;
}

// An upper bound on the partial routes of the search: the product of each
// city's number of positive legs to cities 2..n (at least 1).
double routeBound() {
    const int n = solverState.cityCount.value;
    double bound = 1;
    for (int i = 0; i < n; ++i) {
        int legs = 0;
        for (int j = 1; j < n; ++j) {
            if (j != i && solverState.cost[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].value > 0) ++legs;
        }
        bound *= std::max(legs, 1);
    }
    return bound;
}

constexpr double MOST_ROUTES = 20000;

bool isKnownSite(CheckSite site) {
    return std::find(ALL_CHECK_SITES.begin(), ALL_CHECK_SITES.end(), site) != ALL_CHECK_SITES.end();
}

void checkOutcome(const RunEnd& end) {
    const MemoryFiles& files = hostFileDouble.memory;
    if (files.inputOpen || files.outputOpen) finding("a file is still open after the end of the run");
    if (!files.outputExists) finding("output.txt was never created");
    const std::string output(files.output.begin(), files.output.end());
    if (!end.isError) {
        if (end.code != 0) finding("a normal end with a nonzero status");
        if (output != std::to_string(solverState.bestCost.value)) finding("output.txt does not hold the result");
        return;
    }
    using namespace RunErrorCode;
    if (end.code != INVALID_NUMERIC_FORMAT && end.code != RANGE_CHECK_ERROR && end.code != ARITHMETIC_OVERFLOW) {
        finding("a run-time error that input alone cannot cause");
    }
    if (!isKnownSite(end.site)) finding("an error at an unknown check");
    if (!output.empty()) finding("output.txt is not empty after a run-time error");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    startOver(data, size);
    bool loaded = false;
    const RunEnd loadEnd = runToEnd([&] {
        loadProblem();
        loaded = true;
        terminate(0);
    });
    if (!loaded) {
        checkOutcome(loadEnd);
        return 0;
    }
    if (routeBound() > MOST_ROUTES) return 0;
    startOver(data, size);
    checkOutcome(runToEnd([] { runSolver(); }));
    return 0;
}
