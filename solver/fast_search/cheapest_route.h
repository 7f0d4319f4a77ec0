// The cost of the cheapest closed route, by any means: no check, no order.
// Only valid where the route search has been shown unable to fail, so that
// its result is just the cheapest route below its current best cost.
#pragma once

#include "solver/fast_search/fast_search.h"

// The least cost of a closed route of `search.matrix` below `limit`, or
// `limit` if none is cheaper. Branch and bound on assignment bounds; past
// the tuning's number of branches it builds the completion tables, which
// answer exactly.
int cheapestRouteBelow(FastSearch& search, int limit);
