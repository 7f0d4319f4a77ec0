// Whether a closed route exists at all, by a depth-first search that
// extends a route from city 1, cheapest leg first, and after every step
// removes the legs that no route of the branch can use (O14, O15). Where
// legs are plentiful it finds a route at once, the one a greedy walk would
// take; where the forced legs leave few choices it soon proves that none
// exists. A budget of steps bounds it.
//
// Cost: O(n^2) set operations per step, on a copy of the leg graph per
// level of at most n levels; nothing is allocated.
#pragma once

#include <cstdint>

#include "solver/fast_search/route_matrix.h"

struct AnyRouteOutcome {
    enum class Answer { noRoute, found, undecided };
    Answer answer;
    // Where found: the cities in route order, city 1 first, and the cost.
    int order[MAX_CITIES];
    int cost;
    std::int64_t steps;
};

// Searches `matrix` (at least two cities) for a closed route, taking at
// most `stepBudget` steps (at least one); undecided when they run out.
AnyRouteOutcome findAnyRoute(const RouteMatrix& matrix, std::int64_t stepBudget);
