// Upper bounds on the cost of paths of a given number of legs below a node
// (last, unvisited) (obligation O10 of soundness.md): such a path of t legs
// leaves `last` and t - 1 distinct unvisited cities and enters t distinct
// unvisited cities, so its legs pair distinct cities they leave with
// distinct cities they enter, and one of the pairs leaves `last`. The
// dearest such pairing of t pairs, for every t at once, by shortest
// augmenting paths: each one extends the dearest pairing of t pairs to one
// of t + 1. Where the path ceilings take each city's largest legs on their
// own, these take each city's legs once as they leave and once as they
// enter, and mostly come out lower.
//
// Cost: O(k^2) per pair for k unvisited cities, O(k^3) in all.
#pragma once

#include <cstdint>

#include "solver/city_set.h"
#include "solver/fast_search/route_matrix.h"

// No pairing of that many pairs exists, so no path of that many legs does.
inline constexpr int NO_PAIRING = -1;

struct DearestMatchings {
    // weightOf[t], 1 <= t <= |unvisited|: the largest sum of the legs of t
    // pairs, one of them out of `last`, or NO_PAIRING.
    int weightOf[MAX_CITIES + 1];
};

// The dearest pairings of the node (last, unvisited), unvisited not empty.
void makeDearestMatchings(DearestMatchings& matchings, const RouteMatrix& matrix, int last, CitySet unvisited);
