// Reports how long the program and the route searches take on generated
// problems and on real ones, and how much memory the program uses. A
// program that prints figures, not a test: nothing here asserts a time.
//
//   search-benchmark [--problems K] [--repeats R] [--seed S]
//                    [--plain-limit SECONDS] [--program-limit SECONDS]
//                    [--only NAME[,NAME...]]... [--skip-real]
//                    [--save-figures FILE] [--compare-with FILE]
//
// For every row of problem_sets.h (or those --only selects) it takes K
// problems (default 5; every one of a kept set, such as the hill-climbed
// inputs) and for each problem:
// - runs the real program R times (default 5), each in a fresh temporary
//   folder holding the problem as "input.txt", timing fork, exec and wait
//   with a steady clock, each run cut off after --program-limit (default
//   10 s); wait4's ru_maxrss gives its peak memory;
// - runs the fast search and the plain search alone, in-process in a forked
//   child that reports its own elapsed time, and the fast search's
//   counters; a child still running after --plain-limit (default 2 s) is
//   killed and counted as "> limit". The plain search runs up to R times,
//   while its runs stay under the cut-off in total.
// Then, unless --skip-real, for every real problem of
// test_support/real_problems/, it runs the program R times and checks its
// outcome against the folder's expected files, times the fast search's
// settled stage alone R times, the whole fast search once (for its
// counters), and the textbook Held-Karp program once, as the yardstick.
//
// It also times the program on an empty "input.txt", before the rows and
// after them, the baseline of the targets, and prints everything as
// Markdown, with the targets checked: against the figures of an earlier
// run too, with --compare-with (--save-figures writes them). In a full run
// a target whose rows are missing ends it with status 1; in a run of some
// rows only, such a target is reported as not measured.
#include <iostream>

#include "benchmarks/measured_rows.h"
#include "benchmarks/options.h"
#include "benchmarks/saved_figures.h"
#include "benchmarks/table.h"
#include "benchmarks/targets.h"

int main(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    try {
        const std::string startLoad = loadAverage();
        const std::vector<RowPlan> plans = planRows(options);
        const std::vector<ProblemFolder> reals = options.skipReal ? std::vector<ProblemFolder>{} : realProblems();

        // The baseline is timed before and after the rows, so that a change
        // in the machine's load shows less.
        Measurements measured;
        timeEmptyRuns(measured.empty, 2 * options.repeats, options.programLimitSeconds);
        for (const RowPlan& plan : plans) {
            std::cerr << sourceName(plan.source) << ", " << plan.cities << " cities: " << plan.problems.size()
                      << " problems\n";
            Row row{plan.source, plan.cities, {}, plan.expectedOutcomes};
            for (const Problem& problem : plan.problems) row.problems.push_back(measureProblem(problem, options));
            measured.rows.push_back(std::move(row));
        }
        for (const ProblemFolder& real : reals) {
            std::cerr << "real problem " << real.name << '\n';
            measured.realProblems.push_back(measureRealProblem(real, options));
        }
        timeEmptyRuns(measured.empty, 2 * options.repeats, options.programLimitSeconds);

        printTables(measured, options, startLoad);
        printTargets(measured, options);
        if (!options.saveFiguresTo.empty()) saveFigures(figuresOf(measured), options.saveFiguresTo);
    } catch (const std::exception& error) {
        std::cerr << "search-benchmark: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
