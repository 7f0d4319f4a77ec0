// The benchmark's measurements, gathered: a row per family or fixed problem
// and city count, a row per real problem, and the empty run; what the table
// and the targets read off them.
#pragma once

#include <vector>

#include "benchmarks/measure.h"
#include "benchmarks/problem_sets.h"

struct Row {
    ProblemSource source;
    int cities;
    std::vector<ProblemFigures> problems;
    // As the plan's: what the program must give on each, for kept problems.
    std::vector<std::string> expectedOutcomes;
};

// How many of the row's problems the program gave other than expected
// (none where nothing is expected).
long unexpectedOutcomes(const Row& row);

// Over a row's problems: the median of their program medians, the largest,
// and the largest peak memory.
double programMedian(const Row& row);
double programWorst(const Row& row);
long peakKiB(const Row& row);

struct Measurements {
    std::vector<Row> rows;
    std::vector<RealFigures> realProblems;
    EmptyRuns empty;
};

// The row of `source` at `cities`, or nothing when it was not measured.
const Row* findRow(const Measurements& measured, const ProblemSource& source, int cities);
// The same, but throws when there is none, so that a target never passes
// by finding nothing to check.
const Row& rowOf(const Measurements& measured, const ProblemSource& source, int cities);

// A time as a multiple of the empty run's median (CUT_OFF stays CUT_OFF).
double multipleOfEmpty(double milliseconds, const Measurements& measured);

// Over the real problems: the median and the largest multiple of the empty
// run, and which problem has the largest. Throws when there are none.
struct RealSummary {
    double medianMultiple;
    double largestMultiple;
    const RealFigures* slowest;
};
RealSummary summarizeRealProblems(const Measurements& measured);
