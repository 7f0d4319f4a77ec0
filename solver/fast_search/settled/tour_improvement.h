// Cheap closed routes, found quickly, as upper bounds for the exact search:
// a given route improved by moves that keep the legs' direction (moving a run of cities elsewhere,
// swapping two adjacent runs) and, where it pays, reversing a run; then
// kicked a number of times (three runs put in reverse order at random) and
// improved again, keeping the best route seen.
// A missing leg counts as very dear (NO_PATH), so the moves also repair a
// route that had to use one, and a route that uses one is never reported
// (O12).
//
// Deterministic: the kicks come from a generator with a fixed seed. Cost:
// O(n^3) per round of moves, with a few rounds per kick.
#pragma once

#include "solver/fast_search/route_matrix.h"

// The cost of the cheapest closed route found from the route that visits
// the cities in `order` (city 1 first; every city once), or NO_PATH where
// every route found uses a missing leg.
int cheapRouteByLocalSearch(const RouteMatrix& matrix, const int* order, int kicks);
