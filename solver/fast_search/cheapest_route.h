// The cost of the cheapest closed route, by any means: no check, no order.
// Only valid where the route search has been shown unable to fail, so that
// its result is just the cheapest route below its current best cost.
#pragma once

#include "solver/fast_search/fast_search.h"

// The least cost of a closed route of `search.matrix` below `limit`, or
// `limit` if none is cheaper. From the completion tables where they are
// built; otherwise a route found by local search, then branch and bound on
// Lagrangian bounds, and the tables only where that runs out of budget.
int cheapestRouteBelow(FastSearch& search, int limit);
