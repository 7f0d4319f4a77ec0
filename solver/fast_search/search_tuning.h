// When the fast route search turns from one way of proving to another.
// These figures change how fast the search is, never its outcome; tests
// vary them so that every way is exercised on small problems.
#pragma once

#include <cstdint>

struct SearchTuning {
    // Up to this many cities the completion tables cost well under a
    // millisecond and are built at once.
    int eagerTableCities = 13;
    // Beyond that they are built once the search has expanded this many
    // nodes, or the cheapest-route search has solved this many relaxed
    // problems.
    std::int64_t expansionsBeforeTables = 3000;
    std::int64_t relaxedProblemsBeforeTables = 20000;
    // Whether the cheapest-route search starts from a route found by local
    // search, kicked this many times, or from nothing.
    bool startFromLocalSearch = true;
    int localSearchKicks = 8;
};
