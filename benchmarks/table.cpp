/*
 * Prints the benchmark's report in Markdown on standard output. It opens with a paragraph giving
 * the seed, the limits and the load average at the start and end. Then come a table line per
 * measured row, a glossary of row names, a table of the real problems with a summary sentence, and
 * the fast search's counters per row and per real problem. Each cell is built by a small helper
 * from the Measurements: program times through programMedian and programWorst with their multiples
 * of the empty run, in-process search times as medians with a cut-off count, and outcomes tallied
 * by kind. printTables calls the printers in the order the sections appear.
 */
#include "benchmarks/table.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>

#include "benchmarks/child_run.h"
#include "benchmarks/counter_fields.h"
#include "benchmarks/formatting.h"
#include "benchmarks/timing.h"

namespace {

// A search column: the median over problems (cut-off runs count as longest),
// with how many problems hit the cut-off.
std::string searchCell(const std::vector<double>& perProblem, double limitSeconds) {
    // Counted by exact equality, so only entries that are CUT_OFF itself count; for {3.1, CUT_OFF,
    // 2.0} the cell ends in "(1 of 3 cut off)".
    const long cutOff = std::count(perProblem.begin(), perProblem.end(), CUT_OFF);
    std::string cell = durationText(median(perProblem), limitSeconds);
    if (cutOff > 0) {
        cell += " (" + std::to_string(cutOff) + " of " + std::to_string(perProblem.size()) + " cut off)";
    }
    return cell;
}

// Sorts each problem's program outcome by its prefix: "result " outcomes are counted and their
// values kept, "error " ones are tallied by what follows the prefix, and any other outcome, such
// as "cut off", is tallied whole. The std::map orders those tallies by text, so the cell reads the
// same whatever the order of the problems.
std::string outcomesCell(const Row& row) {
    std::map<std::string, int> others;
    int results = 0;
    std::vector<std::string> resultValues;
    bool unstable = false;
    bool disagreeing = false;
    for (const ProblemFigures& p : row.problems) {
        const std::string& outcome = p.program.outcome;
        // rfind from position 0 is a starts-with test; substr(7) drops the seven characters of
        // "result ".
        if (outcome.rfind("result ", 0) == 0) {
            ++results;
            resultValues.push_back(outcome.substr(7));
        } else {
            ++others[outcome.rfind("error ", 0) == 0 ? outcome.substr(6) : outcome];
        }
        unstable = unstable || !p.program.stable;
        disagreeing = disagreeing || !p.agrees;
    }
    std::vector<std::string> parts;
    if (results > 0) {
        std::string part = std::to_string(results) + (results == 1 ? " result" : " results");
        if (std::all_of(resultValues.begin(), resultValues.end(),
                        [&](const std::string& value) { return value == resultValues.front(); })) {
            // The shared value is shown only when every result agrees: three results of 42 give "3
            // results (all 42)", one gives "1 result (42)", and 42 with 43 give just "2 results".
            part += (results == 1 ? " (" : " (all ") + resultValues.front() + ")";
        }
        parts.push_back(part);
    }
    for (const auto& [what, count] : others) parts.push_back(std::to_string(count) + " x " + what);
    std::string cell;
    for (const std::string& part : parts) cell += (cell.empty() ? "" : ", ") + part;
    // The warnings are bold in Markdown and come after the tallies, each at most once however many
    // problems set it.
    if (unstable) cell += ", **runs differ**";
    if (disagreeing) cell += ", **differs from in-process search**";
    if (const long unexpected = unexpectedOutcomes(row); unexpected > 0) {
        cell += ", **" + std::to_string(unexpected) + " not as expected**";
    }
    return cell;
}

// Writes one line per row, in the order of measured.rows. The two search columns gather each
// problem's plainMedian and fastMedian and are both judged against plainLimitSeconds, the
// in-process limit; the program columns use programLimitSeconds.
void printRows(const Measurements& measured, const Options& options) {
    std::cout << "| family | cities | program median (ms) | x empty | max per-problem median (ms) | x empty "
                 "| plain search median | fast search median | peak RSS max (MiB) | outcomes |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : measured.rows) {
        std::vector<double> plain;
        std::vector<double> fast;
        for (const ProblemFigures& p : row.problems) {
            plain.push_back(p.plainMedian);
            fast.push_back(p.fastMedian);
        }
        std::cout << "| " << sourceName(row.source) << " | " << row.cities << " | "
                  << millisecondsText(programMedian(row), options.programLimitSeconds) << " | "
                  << multipleText(multipleOfEmpty(programMedian(row), measured)) << " | "
                  << millisecondsText(programWorst(row), options.programLimitSeconds) << " | "
                  << multipleText(multipleOfEmpty(programWorst(row), measured)) << " | "
                  << searchCell(plain, options.plainLimitSeconds) << " | "
                  << searchCell(fast, options.plainLimitSeconds) << " | " << mebibytes(peakKiB(row)) << " | "
                  << outcomesCell(row) << " |\n";
    }
}

// What each row's name stands for, once each, in the order of the rows.
void printGlossary(const Measurements& measured) {
    std::cout << "\nThe rows' problems:\n\n";
    std::vector<std::string> named;
    for (const Row& row : measured.rows) {
        const std::string name = sourceName(row.source);
        // A source can appear in several rows, one per city count; checking the names already
        // printed keeps each description to its first row.
        if (std::find(named.begin(), named.end(), name) != named.end()) continue;
        named.push_back(name);
        std::cout << "- " << name << ": " << sourceDescription(row.source) << '\n';
    }
}

// The outcome comes first, then each failed check in bold; a real problem that passes every check
// shows its outcome alone.
std::string realOutcomeCell(const RealFigures& real) {
    std::string cell = real.program.outcome;
    if (!real.asExpected) cell += ", **not as expected**";
    if (!real.program.stable) cell += ", **runs differ**";
    if (!real.settledAgrees) cell += ", **settled stage differs**";
    if (!real.heldKarpAgrees) cell += ", **Held-Karp differs**";
    return cell;
}

void printRealProblems(const Measurements& measured, const Options& options) {
    std::cout << "\n## Real problems\n\n"
              << "The folders of test_support/real_problems/. Program: median of " << options.repeats
              << " runs, and that median as a multiple of the empty run's. Settled stage: the cheapest route "
                 "below 32767 by the fast search's settled stage alone, in-process, median. Held-Karp: the "
                 "textbook dynamic program over (visited cities, last city), one run, in-process. Outcome: the "
                 "program's, checked against the folder's expected files.\n\n"
              << "| problem | program median (ms) | multiple of the empty run | settled stage (ms) | Held-Karp (ms) "
                 "| peak RSS (MiB) | outcome |\n"
              << "|---|---:|---:|---:|---:|---:|---|\n";
    for (const RealFigures& real : measured.realProblems) {
        std::cout << "| " << real.name << " | "
                  << millisecondsText(real.program.medianMilliseconds, options.programLimitSeconds) << " | "
                  << multipleText(multipleOfEmpty(real.program.medianMilliseconds, measured)) << " | "
                  << millisecondsText(real.settledMedian, options.plainLimitSeconds) << " | "
                  << millisecondsText(real.heldKarpMilliseconds, HELD_KARP_LIMIT_SECONDS) << " | "
                  << mebibytes(real.program.peakKiB) << " | " << realOutcomeCell(real) << " |\n";
    }
    // The Held-Karp times are gathered only for this sentence's median, judged against
    // HELD_KARP_LIMIT_SECONDS like their cells.
    const RealSummary summary = summarizeRealProblems(measured);
    std::vector<double> heldKarp;
    for (const RealFigures& real : measured.realProblems) heldKarp.push_back(real.heldKarpMilliseconds);
    std::cout << "\nOver the " << measured.realProblems.size() << " real problems, the program takes a median of "
              << multipleText(summary.medianMultiple) << " the empty run, at most "
              << multipleText(summary.largestMultiple) << " (" << summary.slowest->name
              << "); the Held-Karp program takes a median of "
              << durationText(median(heldKarp), HELD_KARP_LIMIT_SECONDS) << " of computing.\n";
}

// Medians of counts can be fractional; llround rounds to the nearest whole number, halves away
// from zero, so 2.5 prints as 3.
std::string countText(double count) {
    return std::to_string(std::llround(count));
}

void printCounterHeader(const std::string& first, const std::string& second) {
    std::cout << "| " << first << " | " << second << " |";
    for (const auto& [name, field] : COUNT_FIELDS) std::cout << ' ' << name << " |";
    for (const auto& [name, field] : FLAG_FIELDS) std::cout << ' ' << name << " |";
    // The separator left-aligns the first column, right-aligns the second, and right-aligns one
    // column per entry of COUNT_FIELDS and FLAG_FIELDS, in the same order the counter printers
    // write their cells.
    std::cout << "\n|---|---:|";
    for (std::size_t k = 0; k < std::size(COUNT_FIELDS) + std::size(FLAG_FIELDS); ++k) std::cout << "---:|";
    std::cout << '\n';
}

// For each row, the median of each count over the problems whose first
// fast run finished, and on how many of them each flag was set.
void printRowCounters(const Measurements& measured) {
    printCounterHeader("family", "cities");
    for (const Row& row : measured.rows) {
        std::vector<SearchCounters> finished;
        for (const ProblemFigures& p : row.problems) {
            // Problems whose fast search was cut off are left out, so the counts and the "of"
            // totals cover only finished problems; with none finished, each count prints "-" and
            // each flag "0 of 0".
            if (p.fastMedian != CUT_OFF) finished.push_back(p.fastCounters);
        }
        std::cout << "| " << sourceName(row.source) << " | " << row.cities << " |";
        for (const auto& [name, field] : COUNT_FIELDS) {
            std::vector<double> counts;
            // counters.*field reads the member named by the pointer in COUNT_FIELDS, turned to
            // double for median.
            for (const SearchCounters& counters : finished) counts.push_back(static_cast<double>(counters.*field));
            std::cout << ' ' << (finished.empty() ? "-" : countText(median(counts))) << " |";
        }
        for (const auto& [name, field] : FLAG_FIELDS) {
            const long set = std::count_if(finished.begin(), finished.end(),
                                           [field](const SearchCounters& counters) { return counters.*field; });
            std::cout << ' ' << set << " of " << finished.size() << " |";
        }
        std::cout << '\n';
    }
}

void printRealCounters(const Measurements& measured, const Options& options) {
    printCounterHeader("problem", "fast search (ms)");
    for (const RealFigures& real : measured.realProblems) {
        std::cout << "| " << real.name << " | " << millisecondsText(real.fastMilliseconds, options.plainLimitSeconds)
                  << " |";
        // A real problem has a single fast run, so its counters are shown as they stand, or "-"
        // throughout when that run was cut off.
        const bool finished = real.fastMilliseconds != CUT_OFF;
        for (const auto& [name, field] : COUNT_FIELDS) {
            std::cout << ' ' << (finished ? std::to_string(real.fastCounters.*field) : "-") << " |";
        }
        for (const auto& [name, field] : FLAG_FIELDS) {
            std::cout << ' ' << (!finished ? "-" : real.fastCounters.*field ? "yes" : "no") << " |";
        }
        std::cout << '\n';
    }
}

void printCounters(const Measurements& measured, const Options& options) {
    std::cout << "\n## Fast search counters\n\n"
              << "What the fast search did (lastSearchCounters()), alone in a forked child: for a row, on the "
                 "first run of each problem, the median of each count and how many problems set each flag (runs "
                 "cut off at "
              << secondsText(options.plainLimitSeconds)
              << " are left out); for a real problem, on one run, with its time. The proofs tried are "
                 "lowerBoundsTried; the solves made assignmentsFromNothing, assignmentsFromParent, dearestSolves and "
                 "pathSolves; the solves skipped lowerBoundsFromPotentials, dearestSkipped and pathsFromPotentials; "
                 "the nodes whose extensions the dearest pairings bounded matchingsMade; the paths whose bound fell "
                 "short sought exactly exactPathSearches, and pathsShownExactly those "
                 "shown unable to pass; the subtrees settled on their own subtreesSettled, and subtreeSettlesGivenUp "
                 "those given up; the problems of the cheapest-route searches relaxedProblems (Lagrangian) and "
                 "assignmentProblems (where legs differ by direction).\n\n";
    printRowCounters(measured);
    // The row counter table is printed even when no rows were measured; the real-problem one only
    // when there are real problems.
    if (measured.realProblems.empty()) return;
    std::cout << '\n';
    printRealCounters(measured, options);
}

// Which rows this run measured, when not all.
std::string selectionText(const Options& options) {
    // A run that measures everything adds no line; otherwise, for example, --only equal,sparse
    // with --skip-real gives: Measured: only the rows whose name contains "equal", "sparse", no
    // real problems.
    if (options.measuresEverything()) return "";
    std::string text = "Measured: ";
    if (options.only.empty()) {
        text += "every row";
    } else {
        text += "only the rows whose name contains";
        for (std::size_t k = 0; k < options.only.size(); ++k) {
            text += (k == 0 ? " \"" : ", \"") + options.only[k] + "\"";
        }
    }
    text += options.skipReal ? ", no real problems.\n\n" : ", and the real problems.\n\n";
    return text;
}

}  // namespace

std::string loadAverage() {
    double loads[3];
    // getloadavg returns how many samples it filled; anything but all three is reported as unknown
    // rather than as partial figures.
    if (::getloadavg(loads, 3) != 3) return "unknown";
    char text[64];
    // snprintf truncates to the 64 bytes rather than writing past them.
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", loads[0], loads[1], loads[2]);
    return text;
}

// loadAverage is called again here, so the end load is taken as the report is printed, after all
// measuring; startLoad comes from the caller, taken before.
void printTables(const Measurements& measured, const Options& options, const std::string& startLoad) {
    std::cout << "# Search benchmark\n\n"
              << "Seed " << options.seed << "; " << options.problems
              << " problems per family and city count (fewer where a family has fewer distinct ones; the fixed"
                 " problems equal-1, equal-1638 and raised-closing-2: one each); "
              << options.repeats << " runs of the program per problem, each cut off at "
              << secondsText(options.programLimitSeconds) << "; in-process searches cut off at "
              << secondsText(options.plainLimitSeconds) << ". Load average " << startLoad << " at the start, "
              << loadAverage() << " at the end: the machine may be shared, and the times are as noisy as its load.\n\n"
              << selectionText(options)
              << "Program: median over problems of each problem's median run, and the largest of those; "
              << "wall-clock time of fork, exec and wait; each also as a multiple of the empty run's median "
              << "(x empty). Searches: alone in a forked child, timed by the "
              << "child. Peak RSS: ru_maxrss from wait4, the largest over all runs.\n\n";
    printRows(measured, options);
    printGlossary(measured);
    // Skipped when no real problems were measured, which printRealProblems needs because it
    // dereferences summary.slowest.
    if (!measured.realProblems.empty()) printRealProblems(measured, options);
    printCounters(measured, options);
}
