#include "benchmarks/targets.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>

#include "benchmarks/formatting.h"
#include "benchmarks/timing.h"

namespace {

// Every problem of these within 100 ms at 20 cities.
const std::vector<ProblemSource> FAST_AT_TWENTY{
    Family::equal,
    FixedProblem::everyLeg1,
    FixedProblem::everyLeg1638,
    Family::noReturn,
    Family::negativeDiagonal,
    Family::randomSmall,
    Family::sparse,
    Family::negative,
    Family::equalRaisedClosing,
    FixedProblem::raisedClosing2,
    Family::unitHeavyChain,
    Family::unitRouteHeavyLegs,
    Family::smallLargeNegativeClosing,
    Family::twoLevelNegativeDiagonal,
    Family::cheapTwoCycles,
};

// At 10 cities, where the plain search is quick, the fast one must not be
// slower by more than a millisecond.
const std::vector<Family> NO_SLOWER_AT_TEN{Family::randomSmall, Family::sparse, Family::negative, Family::nearLimit};

// This process's resident anonymous memory ("RssAnon" in /proc/self/status).
long anonymousKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    }
    return 0;
}

struct TargetTable {
    bool allHold = true;
};

void target(TargetTable& table, const std::string& what, const std::string& figure, bool holds) {
    table.allHold = table.allHold && holds;
    std::cout << "| " << what << " | " << figure << " | " << yesNo(holds) << " |\n";
}

// Reported, not required.
void aim(const std::string& what, const std::string& figure, bool met) {
    std::cout << "| (aim) " << what << " | " << figure << " | " << (met ? "met" : "not met") << " |\n";
}

void twentyCityTargets(TargetTable& table, const Measurements& measured, const Options& options) {
    for (const ProblemSource& source : FAST_AT_TWENTY) {
        const Row& row = rowOf(measured, source, 20);
        target(table, sourceName(source) + ", 20 cities: every problem's median < 100 ms",
               "max " + durationText(programWorst(row), options.programLimitSeconds), programWorst(row) < 100.0);
    }
    for (const Row& row : measured.rows) {
        if (row.cities != 20 ||
            std::find(FAST_AT_TWENTY.begin(), FAST_AT_TWENTY.end(), row.source) != FAST_AT_TWENTY.end()) {
            continue;
        }
        std::cout << "| (beyond the targets) " << sourceName(row.source)
                  << ", 20 cities: every problem's median < 100 ms | max "
                  << durationText(programWorst(row), options.programLimitSeconds) << " | "
                  << yesNo(programWorst(row) < 100.0) << " |\n";
    }
    const double emptyMedian = median(measured.empty.milliseconds);
    const Row& random = rowOf(measured, Family::randomSmall, 20);
    const double ratio = programWorst(random) / emptyMedian;
    target(table,
           "random, 20 cities: every problem's median within 10 x the empty run (" + fixed2(10 * emptyMedian) + " ms)",
           "max " + durationText(programWorst(random), options.programLimitSeconds) + " = " + fixed2(ratio) + " x",
           ratio <= 10.0);
}

void memoryTarget(TargetTable& table, const Measurements& measured) {
    long peak = measured.empty.peakKiB;
    std::string where = "empty input";
    for (const Row& row : measured.rows) {
        if (peakKiB(row) > peak) {
            peak = peakKiB(row);
            where = sourceName(row.source) + ", " + std::to_string(row.cities) + " cities";
        }
    }
    for (const RealFigures& real : measured.realProblems) {
        if (real.program.peakKiB > peak) {
            peak = real.program.peakKiB;
            where = real.name;
        }
    }
    target(table, "peak memory <= 64 MiB, every run", "max " + mebibytes(peak) + " MiB (" + where + ")",
           peak <= 64 * 1024);
}

void tenCityTargets(TargetTable& table, const Measurements& measured) {
    for (const Family family : NO_SLOWER_AT_TEN) {
        const Row& row = rowOf(measured, family, 10);
        // Both searches run in the same harness, and the rest of the program
        // is the same code either way, so the difference of the searches is
        // the difference of the whole program.
        double worstExcess = -CUT_OFF;
        for (const ProblemFigures& p : row.problems) worstExcess = std::max(worstExcess, p.fastMedian - p.plainMedian);
        target(table, sourceName(family) + ", 10 cities: fast search <= plain search + 1 ms, every problem",
               worstExcess == -CUT_OFF ? "plain search cut off on every problem"
                                       : "max fast - plain " + fixed2(worstExcess) + " ms",
               worstExcess <= 1.0);
    }
}

void realProblemTargets(TargetTable& table, const Measurements& measured) {
    const RealSummary summary = summarizeRealProblems(measured);
    const long asExpected = std::count_if(measured.realProblems.begin(), measured.realProblems.end(),
                                          [](const RealFigures& real) { return real.asExpected; });
    const std::string count = std::to_string(measured.realProblems.size());
    const std::string largest = "max " + multipleText(summary.largestMultiple) + " (" + summary.slowest->name + ")";
    const std::string middle = "median " + multipleText(summary.medianMultiple);
    target(table, "real problems: every outcome as expected",
           std::to_string(asExpected) + " of " + count + " as expected",
           asExpected == static_cast<long>(measured.realProblems.size()));
    target(table, "real problems: every problem's median within 10 x the empty run", largest,
           summary.largestMultiple <= 10.0);
    target(table, "real problems: median within 2 x the empty run", middle, summary.medianMultiple <= 2.0);
    aim("real problems: every problem's median within 3 x the empty run", largest, summary.largestMultiple <= 3.0);
    aim("real problems: median within 1.5 x the empty run", middle, summary.medianMultiple <= 1.5);
}

}  // namespace

bool printTargets(const Measurements& measured, const Options& options) {
    const double emptyMedian = median(measured.empty.milliseconds);
    std::cout << "\n## Targets\n\n"
              << "Empty input.txt: median " << fixed2(emptyMedian) << " ms over " << measured.empty.milliseconds.size()
              << " runs, peak RSS " << mebibytes(measured.empty.peakKiB) << " MiB. (A child's ru_maxrss also "
              << "counts the anonymous memory it shared with the benchmark between fork and exec: the "
              << "benchmark holds " << mebibytes(anonymousKiB()) << " MiB of it.)\n\n"
              << "| target | figure | holds |\n|---|---|---|\n";
    TargetTable table;
    twentyCityTargets(table, measured, options);
    memoryTarget(table, measured);
    tenCityTargets(table, measured);
    realProblemTargets(table, measured);
    std::cout << "\nAll targets " << (table.allHold ? "hold" : "**do not all hold**") << ".\n";
    return table.allHold;
}
