// Lower bounds from the assignment relaxation: every path is an assignment
// of each of its cities but the last to the city it goes on to, so the
// cheapest assignment bounds the cheapest path.
//
// Completing a partial route: the last city and every unvisited city each
// leave once, into a distinct unvisited city or (one of them) back to city
// 1.
//
// Upper bounds the same way: the dearest assignment bounds every path.
//
// Cost: O(k^3) for k cities to pass; its arrays live on the stack.
// Obligation O8 of soundness.md says why each is a bound.
#pragma once

#include "solver/fast_search/route_matrix.h"

// A lower bound on the cost of the legs that complete a route from `last`
// through every city of `unvisited` back to city 1, or NO_PATH when
// there is none.
int completionBound(const RouteMatrix& matrix, CitySet unvisited, int last);

// A lower bound on the cost of a path of inner legs from `from` to `to`
// through every city of `through` (which holds neither), or NO_PATH
// when there is none: each city but `to` leaves once, into a distinct city
// of `through` or into `to`.
int pathBound(const RouteMatrix& matrix, int from, CitySet through, int to);

// An upper bound on how far any sum the route search forms below a node
// (last, unvisited), whose bound has passed, can exceed the node's route
// cost: the dearest assignment of the last city and every unvisited city
// to a distinct successor among the unvisited cities and city 1, where a
// pairing weighs its leg, but at least max(m, 0) (which covers the bound's
// term for each city still to place), and the return weighs the closing
// leg, but at least max(m, 0). Every partial completion is part of such an
// assignment, and every weight is non-negative.
int largestCompletionSumBound(const RouteMatrix& matrix, CitySet unvisited, int last);
