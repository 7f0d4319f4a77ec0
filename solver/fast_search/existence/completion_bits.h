// Which completions exist, in bits: for each set U of unvisited cities
// (city 1 never among them), the cities outside U from which a path of
// usable legs leads through every city of U and then closes into city 1
// (O16). The answer, exact, to whether a route exists at all, and to
// whether any node of the walk can still complete one.
//
// 2^(n-1) sets of 32 bits: 2 MiB at 20 cities, in static storage, touched
// only when built. Cost: one pass over the sets, and one step for each
// (set, city) that has a completion.
#pragma once

#include "solver/city_set.h"
#include "solver/fast_search/route_matrix.h"

struct CompletionBits {
    static constexpr int ROWS = 1 << (MAX_CITIES - 1);
    // startsOf[U >> 1]: the cities v outside U with a completion from v
    // through U; bit 0 (city 1) only where U holds every other city.
    CitySet startsOf[ROWS];
    bool built;
};

// Fills the table for `matrix` (at least two cities) and marks it built.
void buildCompletionBits(CompletionBits& bits, const RouteMatrix& matrix);

bool completionExists(const CompletionBits& bits, CitySet unvisited, int last);

// A closed route of usable legs, followed through the table from city 1,
// each time the cheapest leg that still has a completion: its cities in
// order (city 1 first) into `order`, and its cost. False when no route
// exists.
bool routeFromCompletionBits(const CompletionBits& bits, const RouteMatrix& matrix, int* order, int& cost);
