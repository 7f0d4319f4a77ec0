// The cost of the cheapest closed route, by any means: no check, no order.
// Only valid where the route search has been shown unable to fail, so that
// its result is just the cheapest route below its current best cost.
#pragma once

#include "solver/route_matrix.h"

// The least cost of a closed route below `limit`, or `limit` if none is
// cheaper. Branch and bound on assignment bounds; past a fixed amount of
// work it builds the completion tables, which answer exactly.
int cheapestRouteBelow(const RouteMatrix& matrix, int limit);
