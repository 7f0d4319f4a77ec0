// Exact figures for every way a partial route can go on, by dynamic
// programming over (set of unvisited cities, last city): at most
// 2^19 x 20 entries of each table for 20 cities, 40 MiB for both. The
// tables live in static storage and their pages are touched only when the
// tables are built.
//
//  - cheapest: the least cost of the legs that complete a route (positive
//    inner legs through every unvisited city, then a nonzero closing leg).
//  - largest: the largest amount by which any sum the route search forms
//    below such a node can exceed its route cost (extending, its bound,
//    closing), whether or not the search would get there.
//
// Both are kept in 16 bits, saturated at SATURATED, so they are bounds
// (exact while not saturated): cheapest never overstates, largest never
// understates (O7).
#pragma once

#include <cstdint>

#include "runtime/int16.h"
#include "solver/fast_search/route_matrix.h"

struct CompletionTables {
    static constexpr int ROWS = 1 << (MAX_CITIES - 1);

    // Row `unvisited >> 1`, column `last`, with a row as long as the city
    // count. `cheapest` holds the cost minus closingOffset, the cheapest
    // closing leg, so that every entry is non-negative.
    std::uint16_t cheapest[ROWS * MAX_CITIES];
    std::uint16_t largest[ROWS * MAX_CITIES];
    int closingOffset;
    int rowLength;
    bool built;
};

// Fills both tables for `matrix` (at least one city) and marks them built.
// Cost: about 2^(n-1) x n^2 / 8 vector operations.
void buildCompletionTables(CompletionTables& tables, const RouteMatrix& matrix);

// A saturated cheapest entry stands both for "no completion" and for "a
// completion of at least SATURATED plus the offset"; the offset is at least
// -32768, so either way the bound is at least 32767, which no best cost it
// is compared with exceeds: no route is taken for cheaper than it is (O7).
static_assert(SATURATED + INT16_LOWEST >= INT16_HIGHEST);
int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);
int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);
