// When the fast route search turns from one way of proving to another.
// These figures change how fast the search is, never its outcome; tests
// vary them so that every way is exercised on small problems.
//
// A plain aggregate without defaults, so that the search's state record,
// which holds one, stays zero-initialised in static storage; the program
// runs under PROGRAM_TUNING.
#pragma once

#include <cstdint>
#include <limits>

// A count that no search reaches: the step it guards never happens.
inline constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();

struct SearchTuning {
    // Up to this many cities the completion tables are built at once.
    int eagerTableCities;
    // Beyond that they are built once the search has expanded this many
    // nodes (0: at the first), or the cheapest-route search has solved this
    // many relaxed problems (0: instead of the first).
    std::int64_t expansionsBeforeTables;
    std::int64_t relaxedProblemsBeforeTables;
    // Steps the search for any route may take before the table of which
    // completions exist answers instead.
    std::int64_t anyRouteSteps;
    // Whether the cheapest-route search starts from a route found by local
    // search, kicked this many times, or from nothing.
    bool startFromLocalSearch;
    int localSearchKicks;
};

// The completion tables cost well under a millisecond up to 13 cities.
inline constexpr SearchTuning PROGRAM_TUNING{
    .eagerTableCities = 13,
    .expansionsBeforeTables = 3000,
    .relaxedProblemsBeforeTables = 20000,
    .anyRouteSteps = 2000,
    .startFromLocalSearch = true,
    .localSearchKicks = 8,
};
