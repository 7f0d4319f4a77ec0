// A lower bound on completing a partial route, from the assignment
// relaxation: the last city and every unvisited city each leave once, into
// a distinct unvisited city or (one of them) back to city 1. Every
// completion is such an assignment, so the cheapest assignment bounds the
// cheapest completion; when the cheapest assignment happens to be one
// path through all unvisited cities, it is the cheapest completion.
//
// Cost: O(k^3) for k = unvisited cities + 1, no memory beyond fixed arrays.
#pragma once

#include "solver/route_matrix.h"

// Larger than any sum of 21 legs: no completion exists.
inline constexpr int NO_COMPLETION = 1 << 24;

struct AssignmentBound {
    // The cheapest assignment's cost, or NO_COMPLETION.
    int cost;
    // Whether that assignment is a single path that completes the route.
    bool completesRoute;
    // For each unvisited city w, how much more the cheapest assignment costs
    // when the last city must go on to w (a bound, from the dual solution):
    // cost + extraForNext[w] bounds every completion that goes on to w.
    int extraForNext[MAX_CITIES];
};

AssignmentBound assignmentBound(const RouteMatrix& matrix, CitySet unvisited, int last);
