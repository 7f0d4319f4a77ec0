/*
 * Times one problem two ways and records whether they agree. measureProgram runs the real program
 * on the problem's input, and each search runs in forked children through runInChild. Every
 * finished run's outcome is turned into observed() text and compared with what the program gave. A
 * generated problem gets the fast search through searchMedian, which gives up on the first
 * cut-off, and the plain search through its own loop under a shared time budget. A real problem is
 * checked against its folder's expected files, then timed through the settled stage, one fast run
 * and one yardstick run of heldKarpCheapestRoute.
 */
#include "benchmarks/measure.h"

#include <algorithm>

#include "benchmarks/child_run.h"
#include "benchmarks/observed.h"
#include "benchmarks/program_timing.h"
#include "benchmarks/timing.h"
#include "test_support/held_karp.h"
#include "test_support/search_outcome.h"

namespace {

// The median time of up to `repeats` runs of `search` in a child, or
// CUT_OFF once one is cut off; each finished run goes to `check`.
template <typename Check>
double searchMedian(const std::function<SearchOutcome()>& search, int repeats, double limitSeconds, Check check) {
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        const ChildRun run = runInChild(search, limitSeconds);
        // A single cut-off run makes the whole median CUT_OFF and skips the later repeats; the
        // runs that finished before it were already passed to `check`.
        if (!run.finished) return CUT_OFF;
        times.push_back(run.milliseconds);
        check(run);
    }
    return median(times);
}

}  // namespace

ProblemFigures measureProblem(const Problem& problem, const Options& options) {
    ProblemFigures figures{};
    figures.program = measureProgram(inputText(problem), options.repeats, options.programLimitSeconds);
    // Starts true and is only ever cleared; when the program itself was cut off there is nothing
    // to compare against, so it stays true.
    figures.agrees = true;
    const bool programFinished = figures.program.medianMilliseconds != CUT_OFF;
    const auto check = [&](const SearchOutcome& outcome) {
        if (programFinished && observed(outcome) != figures.program.outcome) figures.agrees = false;
    };
    bool firstFastRun = true;
    figures.fastMedian = searchMedian([&] { return solveInProcess(problem, SearchKind::fast); }, options.repeats,
                                      options.plainLimitSeconds,
                                      [&](const ChildRun& run) {
                                          check(run.outcome);
                                          // Counters come from the first finished run only; if
                                          // that first run is cut off, searchMedian returns before
                                          // calling this, so fastCounters keeps the zero of
                                          // figures{}.
                                          if (firstFastRun) figures.fastCounters = run.counters;
                                          firstFastRun = false;
                                      });

    // The plain search runs while its runs stay under the cut-off in total.
    std::vector<double> plainTimes;
    double plainTotal = 0;
    // Runs stop once the finished ones add up to the cut-off, so fewer than `repeats` can count:
    // with a 2 s limit and runs of 900 ms each, the third is the last (1800 ms is still under,
    // 2700 ms is not). The first run always happens, since plainTotal starts at 0.
    for (int r = 0; r < options.repeats && plainTotal < options.plainLimitSeconds * 1000.0; ++r) {
        const ChildRun run =
            runInChild([&] { return solveInProcess(problem, SearchKind::plain); }, options.plainLimitSeconds);
        if (!run.finished) {
            // One cut-off run replaces every time gathered so far, so the median is taken over
            // CUT_OFF alone.
            plainTimes.assign(1, CUT_OFF);
            break;
        }
        plainTimes.push_back(run.milliseconds);
        plainTotal += run.milliseconds;
        check(run.outcome);
    }
    figures.plainMedian = median(plainTimes);
    return figures;
}

RealFigures measureRealProblem(const ProblemFolder& real, const Options& options) {
    RealFigures figures{};
    figures.name = real.name;
    figures.program = measureProgram(real.input, options.repeats, options.programLimitSeconds);
    const ProgramFigures& program = figures.program;
    // A cut-off run never counts as expected, even if its status and outputs match.
    figures.asExpected = program.medianMilliseconds != CUT_OFF && program.status == real.expectedStatus &&
                         program.standardOutput == real.expectedStdout && program.outputFile == real.expectedOutput;

    // Only where the program is to give a result is it the cheapest route.
    const bool result = real.expectedStatus == 0;
    // Built the same way observed() writes a successful run, so a search's outcome compares as
    // text with the folder's expected output.
    const std::string expected = "result " + real.expectedOutput;
    figures.settledAgrees = true;
    figures.settledMedian =
        searchMedian([&] { return settledStageInProcess(real.problem); }, options.repeats, options.plainLimitSeconds,
                     [&](const ChildRun& run) {
                         if (result && observed(run.outcome) != expected) figures.settledAgrees = false;
                     });
    const ChildRun fast =
        runInChild([&] { return solveInProcess(real.problem, SearchKind::fast); }, options.plainLimitSeconds);
    figures.fastMilliseconds = fast.finished ? fast.milliseconds : CUT_OFF;
    figures.fastCounters = fast.counters;
    const ChildRun yardstick = runInChild(
        [&] {
            // The yardstick's cost goes in as bestCost with error code 0, so observed() renders it
            // as a result that compares with `expected`.
            return SearchOutcome{0, CheckSite{}, static_cast<std::int16_t>(heldKarpCheapestRoute(real.problem))};
        },
        HELD_KARP_LIMIT_SECONDS);
    figures.heldKarpMilliseconds = yardstick.finished ? yardstick.milliseconds : CUT_OFF;
    // Counts as agreeing when the yardstick was cut off or the folder expects an error, so only a
    // finished yardstick on a result problem can clear it.
    figures.heldKarpAgrees = !yardstick.finished || !result || observed(yardstick.outcome) == expected;
    return figures;
}
