// Measures one problem: the real program's runs, and the searches alone,
// in-process in forked children. A generated or fixed problem is compared
// with the plain and the fast search; a real problem with its expected
// outcome, the settled stage and the yardstick.
#pragma once

#include <string>
#include <vector>

#include "benchmarks/options.h"
#include "benchmarks/program_timing.h"
#include "solver/fast_search/search_counters.h"
#include "test_support/problem_folders.h"
#include "test_support/problems.h"

struct ProblemFigures {
    ProgramFigures program;
    bool agrees;         // the in-process searches observed what the program did
    double plainMedian;  // CUT_OFF when a plain run hit the cut-off
    double fastMedian;   // CUT_OFF when a fast run hit the cut-off
    // What the fast search did on its first run; zero when that was cut off.
    SearchCounters fastCounters;
};
ProblemFigures measureProblem(const Problem& problem, const Options& options);

struct RealFigures {
    std::string name;
    ProgramFigures program;
    bool asExpected;              // status, standard output and output.txt as the folder's files say
    double settledMedian;         // the settled stage alone; CUT_OFF when cut off
    double heldKarpMilliseconds;  // one run of the yardstick; CUT_OFF when cut off
    // Where the program is to give a result, whether the settled stage and
    // the yardstick found it too.
    bool settledAgrees;
    bool heldKarpAgrees;
    // The fast search, as the program runs it, alone: one run's time
    // (CUT_OFF when cut off) and what it did (zero when cut off).
    double fastMilliseconds;
    SearchCounters fastCounters;
};
RealFigures measureRealProblem(const ProblemFolder& real, const Options& options);
