// Exact figures for every way a partial route can go on, by dynamic
// programming over (set of unvisited cities, last city), one table per
// figure:
//
//  - cheapest: the least cost of the legs that complete a route (positive
//    inner legs through every unvisited city, then a nonzero closing leg).
//  - largest: the largest amount by which any sum the route search forms
//    below such a node can exceed its route cost (extending, its bound,
//    closing), whether or not the search would get there.
//
// Entries are 16-bit and stop at 32767, the largest figure a best cost or a
// sum that fits can be compared with, so they are exact below it (O7). A
// table has 2^(n-1) rows of 19 entries: 19 MiB at 20 cities, in static
// storage, touched only when built; the search builds the one it needs.
// Cost: about 2^(n-1) x n / 2 vector steps, with the widest vectors the
// processor has.
#pragma once

#include <cstdint>

#include "solver/fast_search/route_matrix.h"

enum class CompletionFigure { cheapest, largest };

struct CompletionTables {
    // Row `unvisited >> 1`, column `last - 1`: city 1 is never unvisited,
    // and is the last city only at the start, whose entry is kept apart.
    static constexpr int COLUMNS = MAX_CITIES - 1;
    static constexpr std::size_t ROWS = std::size_t{1} << (MAX_CITIES - 1);

    // A row is written in whole vectors, the last one running on past its
    // end by at most OVERRUN entries.
    static constexpr int OVERRUN = 16;

    std::int16_t cheapest[ROWS * COLUMNS + OVERRUN];
    std::int16_t largest[ROWS * COLUMNS + OVERRUN];
    // The entries of the start: every other city unvisited, city 1 last.
    int cheapestFromStart;
    int largestFromStart;
    bool cheapestBuilt;
    bool largestBuilt;
};

// Fills the table of `figure` for `matrix` (at least two cities) and marks
// it built.
void buildCompletionTable(CompletionTables& tables, const RouteMatrix& matrix, CompletionFigure figure);

bool completionTableBuilt(const CompletionTables& tables, CompletionFigure figure);

// The least cost of a completion from `last` through `unvisited`, or 32767
// where it is 32767 or more or none exists: never below a best cost that
// a completion cheaper than it would beat (O7). The cheapest table must be
// built.
int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);

// The largest excess of a sum over the route cost below such a node, or
// NO_PATH where it may be 32767 or more. The largest table must be built.
int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);
