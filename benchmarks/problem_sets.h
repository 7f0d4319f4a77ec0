// What the benchmark measures, row by row: a generated family or a fixed
// problem at a city count, with its problems drawn, or a set of problems
// kept as folders.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "benchmarks/options.h"
#include "test_support/problem_families.h"
#include "test_support/problems.h"

// One problem at each city count; described in problem_sets.cpp.
enum class FixedProblem {
    everyLeg1,
    everyLeg1638,
    raisedClosing2,
};

// Problems kept as folders with their expected outcomes.
enum class KeptProblems {
    hillClimbed,  // test_support/hill_climbed/, at 20 cities
};

// Where a row's problems come from; the targets name rows by it.
using ProblemSource = std::variant<Family, FixedProblem, KeptProblems>;

// The row's name, and what its problems are like in one line, for the
// glossary printed with the tables.
std::string sourceName(const ProblemSource& source);
std::string_view sourceDescription(const ProblemSource& source);

// Whether the row's problems are sparse networks or networks without a
// closed route, which have targets of their own.
bool isSparseOrNoRouteRow(const ProblemSource& source);

struct RowPlan {
    ProblemSource source;
    int cities;
    std::vector<Problem> problems;
    // For kept problems, what the program must give on each, as observed()
    // writes it ("result 123", "error 215"); empty for the others.
    std::vector<std::string> expectedOutcomes;
};

// Every family at 12, 16 and 20 cities (random, sparse, negative and
// near-limit also at 10; the families built against the fast search's
// proofs at 20 only; the sparse and no-route networks at 15 and 20), each
// with options.problems distinct problems (fewer when a family has fewer),
// drawn from the seed alone; then the fixed problems at 12, 16 and 20
// cities; then the hill-climbed problems, all of them whatever K. Only the
// rows that options.only selects, each drawn as in the full run.
std::vector<RowPlan> planRows(const Options& options);
