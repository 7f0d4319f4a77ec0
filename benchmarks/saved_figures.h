// The figures one run of the benchmark saves and a later one compares
// with, so that a change of the search can be checked against the code
// before it: each row's median and largest per-problem program time, and
// the real problems' median and largest, as multiples of the empty run
// (which the machine's speed changes less than the times themselves).
#pragma once

#include <string>
#include <vector>

#include "benchmarks/measured_rows.h"

struct SavedFigure {
    std::string name;  // the row's family or fixed problem, or REAL_PROBLEMS
    int cities;        // 0 for the real problems
    double medianMultiple;
    double worstMultiple;
};

inline constexpr const char* REAL_PROBLEMS = "real-problems";

std::vector<SavedFigure> figuresOf(const Measurements& measured);

// One line a figure: name, cities, median and largest multiple. Throws
// when the file cannot be written or read, or holds a line of another
// form.
void saveFigures(const std::vector<SavedFigure>& figures, const std::string& file);
std::vector<SavedFigure> readFigures(const std::string& file);
