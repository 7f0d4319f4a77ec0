#include "benchmarks/targets.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "benchmarks/counter_fields.h"
#include "benchmarks/formatting.h"
#include "benchmarks/saved_figures.h"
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

// The families whose sums come near 32767 whatever the best route, so that
// the search never settles, and the inputs hill-climbed from them: every
// problem within 10 x the empty run at 20 cities (aim 3 x), and the peak
// memory of each row reported against the whole run's limit.
const std::vector<ProblemSource> UNSETTLED_AT_TWENTY{
    Family::twoLevel,
    Family::twoLevelNegativeDiagonal,
    Family::nearLimitNegative,
    KeptProblems::hillClimbed,
};

// The peak memory every run must keep within.
constexpr long MEMORY_LIMIT_KIB = 32 * 1024;

// At 10 cities, where the plain search is quick, the fast one must not be
// slower by more than a millisecond.
const std::vector<Family> NO_SLOWER_AT_TEN{Family::randomSmall, Family::sparse, Family::negative, Family::nearLimit};

// A multiple of the empty run no higher than an earlier run's by a quarter,
// or by half an empty run where the multiples are small, counts as no
// slower: on a shared machine two runs of the same code differ by as much.
bool noSlowerThan(double now, double then) {
    return now <= std::max(then * 1.25, then + 0.5);
}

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
    const Measurements& measured;
    const Options& options;
    bool allHold = true;
    long aimsNotMet = 0;
    // What the targets left unchecked would read, as this run left it out
    // (with --only or --skip-real).
    std::vector<std::string> notMeasured;
};

void target(TargetTable& table, const std::string& what, const std::string& figure, bool holds) {
    table.allHold = table.allHold && holds;
    std::cout << "| " << what << " | " << figure << " | " << yesNo(holds) << " |\n";
}

// Reported, not required.
void aim(TargetTable& table, const std::string& what, const std::string& figure, bool met) {
    if (!met) ++table.aimsNotMet;
    std::cout << "| (aim) " << what << " | " << figure << " | " << (met ? "met" : "not met") << " |\n";
}

// A target that this run cannot check for want of earlier figures.
void unchecked(const std::string& what, const std::string& why) {
    std::cout << "| " << what << " | " << why << " | - |\n";
}

// The row of `source` at `cities`: as rowOf in a full run; in a run of some
// rows only, nothing where that row was left out.
const Row* targetRow(const TargetTable& table, const ProblemSource& source, int cities) {
    if (table.options.measuresEverything()) return &rowOf(table.measured, source, cities);
    return findRow(table.measured, source, cities);
}

// The row of `source` at `cities`, as targetRow finds it; where this run
// left it out, its targets are listed as not measured.
const Row* rowToCheck(TargetTable& table, const ProblemSource& source, int cities) {
    const Row* row = targetRow(table, source, cities);
    if (row == nullptr) table.notMeasured.push_back(sourceName(source) + " at " + std::to_string(cities) + " cities");
    return row;
}

std::string rowText(const Row& row) {
    return sourceName(row.source) + ", " + std::to_string(row.cities) + " cities";
}

void twentyCityTargets(TargetTable& table) {
    const Options& options = table.options;
    for (const ProblemSource& source : FAST_AT_TWENTY) {
        const std::string what = sourceName(source) + ", 20 cities: every problem's median < 100 ms";
        const Row* row = rowToCheck(table, source, 20);
        if (row == nullptr) continue;
        target(table, what, "max " + durationText(programWorst(*row), options.programLimitSeconds),
               programWorst(*row) < 100.0);
    }
    for (const Row& row : table.measured.rows) {
        const auto listed = [&row](const std::vector<ProblemSource>& sources) {
            return std::find(sources.begin(), sources.end(), row.source) != sources.end();
        };
        if (row.cities != 20 || isSparseOrNoRouteRow(row.source) || listed(FAST_AT_TWENTY) ||
            listed(UNSETTLED_AT_TWENTY)) {
            continue;
        }
        aim(table, sourceName(row.source) + ", 20 cities, beyond the targets: every problem's median < 100 ms",
            "max " + durationText(programWorst(row), options.programLimitSeconds), programWorst(row) < 100.0);
    }
    const double emptyMedian = median(table.measured.empty.milliseconds);
    const std::string what =
        "random, 20 cities: every problem's median within 10 x the empty run (" + fixed2(10 * emptyMedian) + " ms)";
    const Row* random = targetRow(table, Family::randomSmall, 20);
    if (random == nullptr) return;  // listed among those above
    const double ratio = multipleOfEmpty(programWorst(*random), table.measured);
    target(table, what,
           "max " + durationText(programWorst(*random), options.programLimitSeconds) + " = " + fixed2(ratio) + " x",
           ratio <= 10.0);
}

void unsettledTargets(TargetTable& table) {
    for (const ProblemSource& source : UNSETTLED_AT_TWENTY) {
        const std::string name = sourceName(source) + ", 20 cities: ";
        const Row* row = rowToCheck(table, source, 20);
        if (row == nullptr) continue;
        const double worst = multipleOfEmpty(programWorst(*row), table.measured);
        const std::string figure =
            "max " + durationText(programWorst(*row), table.options.programLimitSeconds) + " = " + multipleText(worst);
        target(table, name + "every problem's median within 10 x the empty run", figure, worst <= 10.0);
        aim(table, name + "every problem's median within 3 x the empty run", figure, worst <= 3.0);
        // The program may build its 19 MiB completion tables on these
        // inputs (the hill-climbed ones reached 25 MiB), so each row's peak
        // is reported against every run's limit, not a tighter one.
        target(table, name + "peak memory <= 32 MiB, as every run's", "max " + mebibytes(peakKiB(*row)) + " MiB",
               peakKiB(*row) <= MEMORY_LIMIT_KIB);
        if (!row->expectedOutcomes.empty()) {
            const long unexpected = unexpectedOutcomes(*row);
            target(table, name + "every outcome as the folder's expected files say",
                   std::to_string(static_cast<long>(row->problems.size()) - unexpected) + " of " +
                       std::to_string(row->problems.size()) + " as expected",
                   unexpected == 0);
        }
    }
}

void memoryTarget(TargetTable& table) {
    const Measurements& measured = table.measured;
    long peak = measured.empty.peakKiB;
    std::string where = "empty input";
    for (const Row& row : measured.rows) {
        if (peakKiB(row) > peak) {
            peak = peakKiB(row);
            where = rowText(row);
        }
    }
    for (const RealFigures& real : measured.realProblems) {
        if (real.program.peakKiB > peak) {
            peak = real.program.peakKiB;
            where = real.name;
        }
    }
    target(table, "peak memory <= 32 MiB, every run", "max " + mebibytes(peak) + " MiB (" + where + ")",
           peak <= MEMORY_LIMIT_KIB);
}

void tenCityTargets(TargetTable& table) {
    for (const Family family : NO_SLOWER_AT_TEN) {
        const std::string what = sourceName(family) + ", 10 cities: fast search <= plain search + 1 ms, every problem";
        const Row* row = rowToCheck(table, family, 10);
        if (row == nullptr) continue;
        // Both searches run in the same harness, and the rest of the program
        // is the same code either way, so the difference of the searches is
        // the difference of the whole program.
        double worstExcess = -CUT_OFF;
        for (const ProblemFigures& p : row->problems) worstExcess = std::max(worstExcess, p.fastMedian - p.plainMedian);
        target(table, what,
               worstExcess == -CUT_OFF ? "plain search cut off on every problem"
                                       : "max fast - plain " + fixed2(worstExcess) + " ms",
               worstExcess <= 1.0);
    }
}

void realProblemTargets(TargetTable& table) {
    const Measurements& measured = table.measured;
    if (measured.realProblems.empty()) {
        table.notMeasured.push_back("the real problems");
        return;
    }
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
    aim(table, "real problems: every problem's median within 3 x the empty run", largest,
        summary.largestMultiple <= 3.0);
    aim(table, "real problems: median within 1.5 x the empty run", middle, summary.medianMultiple <= 1.5);
}

// Every problem of the sparse and no-route networks, of all their rows.
void networkTargets(TargetTable& table) {
    const Measurements& measured = table.measured;
    std::vector<double> multiples;
    double largest = 0;
    std::string slowest;
    for (const Row& row : measured.rows) {
        if (!isSparseOrNoRouteRow(row.source)) continue;
        for (const ProblemFigures& p : row.problems) {
            multiples.push_back(multipleOfEmpty(p.program.medianMilliseconds, measured));
            if (multiples.back() >= largest) {
                largest = multiples.back();
                slowest = rowText(row);
            }
        }
    }
    const std::string what = "sparse and no-route networks: ";
    if (multiples.empty()) {
        if (table.options.measuresEverything()) throw std::runtime_error("no rows of the sparse and no-route networks");
        table.notMeasured.push_back("the sparse and no-route networks");
        return;
    }
    const std::string most = "max " + multipleText(largest) + " (" + slowest + ")";
    const double middle = median(multiples);
    target(table, what + "every problem's median within 10 x the empty run", most, largest <= 10.0);
    target(table, what + "median of all their problems within 2 x the empty run",
           "median " + multipleText(middle) + " over " + std::to_string(multiples.size()) + " problems", middle <= 2.0);
    aim(table, what + "every problem's median within 3 x the empty run", most, largest <= 3.0);
}

// Every input on which the fast search, run alone, reached a fallback.
void fallbackTarget(TargetTable& table) {
    const Measurements& measured = table.measured;
    long reached = 0;
    long unknown = 0;
    double largest = 0;
    std::string slowest;
    const auto count = [&](const SearchCounters& counters, bool cutOff, double milliseconds, const std::string& where) {
        if (cutOff) {
            ++unknown;
            return;
        }
        if (fallbacksReached(counters).empty()) return;
        ++reached;
        const double multiple = multipleOfEmpty(milliseconds, measured);
        if (multiple >= largest) {
            largest = multiple;
            slowest = where;
        }
    };
    for (const Row& row : measured.rows) {
        for (const ProblemFigures& p : row.problems) {
            count(p.fastCounters, p.fastMedian == CUT_OFF, p.program.medianMilliseconds, rowText(row));
        }
    }
    for (const RealFigures& real : measured.realProblems) {
        count(real.fastCounters, real.fastMilliseconds == CUT_OFF, real.program.medianMilliseconds, real.name);
    }
    std::string figure = reached == 0 ? "no input reached one"
                                      : std::to_string(reached) + " inputs reached one; max " + multipleText(largest) +
                                            " (" + slowest + ")";
    if (unknown > 0) figure += "; " + std::to_string(unknown) + " fast searches cut off in-process, not known";
    target(table, "every input that reaches a fallback: its median within 30 x the empty run", figure, largest <= 30.0);
}

const SavedFigure* savedFigure(const std::vector<SavedFigure>& saved, const std::string& name, int cities) {
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const SavedFigure& figure) {
        return figure.name == name && figure.cities == cities;
    });
    return found == saved.end() ? nullptr : &*found;
}

// Against the figures of an earlier run: no family other than the
// networks slower, the real problems at their median and largest.
void comparedTargets(TargetTable& table) {
    const std::string others =
        "families other than the networks, and the fixed problems: no row's median slower than in the earlier run";
    const std::string real = "real problems: median and largest no slower than in the earlier run";
    if (table.options.compareWith.empty()) {
        unchecked(others, "no earlier figures (--compare-with)");
        unchecked(real, "no earlier figures (--compare-with)");
        return;
    }
    const std::vector<SavedFigure> saved = readFigures(table.options.compareWith);
    long compared = 0;
    long slower = 0;
    double largestRise = 0;
    std::string mostRisen;
    for (const Row& row : table.measured.rows) {
        const SavedFigure* then = savedFigure(saved, sourceName(row.source), row.cities);
        if (isSparseOrNoRouteRow(row.source) || then == nullptr) continue;
        const double now = multipleOfEmpty(programMedian(row), table.measured);
        ++compared;
        if (!noSlowerThan(now, then->medianMultiple)) ++slower;
        if (now / then->medianMultiple >= largestRise) {
            largestRise = now / then->medianMultiple;
            mostRisen =
                rowText(row) + ": " + multipleText(then->medianMultiple) + " then, " + multipleText(now) + " now";
        }
    }
    if (compared == 0) {
        unchecked(others, "no row measured in both runs");
    } else {
        target(table, others,
               std::to_string(slower) + " of " + std::to_string(compared) + " rows slower; the largest rise " +
                   fixed2(largestRise) + " times (" + mostRisen + ")",
               slower == 0);
    }
    const SavedFigure* realThen = savedFigure(saved, REAL_PROBLEMS, 0);
    if (realThen == nullptr || table.measured.realProblems.empty()) {
        unchecked(real, "the real problems not measured in both runs");
        return;
    }
    const RealSummary realNow = summarizeRealProblems(table.measured);
    target(table, real,
           "median " + multipleText(realNow.medianMultiple) + " (then " + multipleText(realThen->medianMultiple) +
               "), max " + multipleText(realNow.largestMultiple) + " (then " + multipleText(realThen->worstMultiple) +
               ")",
           noSlowerThan(realNow.medianMultiple, realThen->medianMultiple) &&
               noSlowerThan(realNow.largestMultiple, realThen->worstMultiple));
}

}  // namespace

bool printTargets(const Measurements& measured, const Options& options) {
    const double emptyMedian = median(measured.empty.milliseconds);
    std::cout << "\n## Targets\n\n"
              << "Empty input.txt: median " << fixed2(emptyMedian) << " ms over " << measured.empty.milliseconds.size()
              << " runs, peak RSS " << mebibytes(measured.empty.peakKiB) << " MiB. (A child's ru_maxrss also "
              << "counts the anonymous memory it shared with the benchmark between fork and exec: the "
              << "benchmark holds " << mebibytes(anonymousKiB()) << " MiB of it.) A fallback is a flag of the "
              << "fast search's counters whose name ends in AsFallback, on its first run alone.\n\n"
              << "| target | figure | holds |\n|---|---|---|\n";
    TargetTable table{measured, options, true, 0, {}};
    twentyCityTargets(table);
    unsettledTargets(table);
    memoryTarget(table);
    tenCityTargets(table);
    realProblemTargets(table);
    networkTargets(table);
    fallbackTarget(table);
    comparedTargets(table);
    if (!table.notMeasured.empty()) {
        std::cout << "\nNot measured in this run, so their targets are not checked:";
        for (std::size_t k = 0; k < table.notMeasured.size(); ++k) {
            std::cout << (k == 0 ? " " : ", ") << table.notMeasured[k];
        }
        std::cout << ".\n";
    }
    const std::string targets = options.measuresEverything() ? "targets" : "measured targets";
    std::cout << '\n' << (table.allHold ? "All " + targets + " hold" : "The " + targets + " **do not all hold**");
    if (table.aimsNotMet == 0) {
        std::cout << "; every aim is met.\n";
    } else {
        std::cout << "; aims are reported, not required: " << table.aimsNotMet << " not met.\n";
    }
    return table.allHold;
}
