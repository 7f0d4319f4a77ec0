// The route search: the cheapest closed route that starts at city 1, visits
// every other city once over positive legs and returns to city 1 over a
// nonzero leg. It reads cityCount, cost and minEdgeCost and updates route,
// visited, routeCost and bestCost; only a strictly cheaper route replaces
// bestCost. Every operation is checked, so an overflow (215) ends the run.
//
// searchRoute is the plain depth-first search that defines the result and
// the failing check: routes in lexicographic order, a subtree pruned when
// ((n - k) + 1) * minEdgeCost + routeCost exceeds bestCost.
#pragma once

#include "runtime/int16.h"

// On entry route[1..k-1] holds distinct cities beginning with city 1,
// visited marks exactly them, and routeCost is the sum of their legs. Both
// procedures leave route[1..k-1], visited and routeCost as they found them.
void searchRoute(Int16 k);
void closeRoute();

// What searchRoute(k) does before its loop: closes the route when all
// positions are filled, else computes the bound with every check. True
// when the loop over candidates is to run.
bool closeRouteOrPassBound(Int16 k);
