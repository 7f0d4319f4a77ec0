// Upper bounds on the route cost at which the walk reaches a node below a
// node (last, unvisited, routeCost) (obligation O10 of soundness.md): the
// path there of s legs leaves `last` and then s - 1 distinct unvisited
// cities other than its end p, and enters s distinct unvisited cities, p
// last, so it costs no more than the largest legs out of the cities it
// leaves, nor than the largest legs into those it enters.
//
// Cost: O(k) per city of the node to find its largest legs, with the
// orders the proofs make once per run, and a ranking of the k cities that
// is about one pass where those orders mostly hold; then O(1) a ceiling.
#pragma once

#include "solver/city_set.h"
#include "solver/fast_search/node_proofs/sum_bounds.h"
#include "solver/fast_search/route_matrix.h"

// The unvisited cities by one kind of largest leg: dearest first, with
// their running sums.
struct LegRanking {
    int legOf[MAX_CITIES];
    int ranked[MAX_CITIES];
    int runningSum[MAX_CITIES + 1];
    int placeOf[MAX_CITIES];
};

struct PathCeilings {
    // The largest leg out of `last` into an unvisited city.
    int outOfLast;
    // The cities by the largest leg into each from `last` or another
    // unvisited city, and out of each into another unvisited city; a city
    // without one adds nothing, as no path below the node takes it.
    LegRanking into;
    LegRanking outOf;
};

// Finds the largest legs of the node (last, unvisited) and ranks its
// cities by them.
void makePathCeilings(PathCeilings& ceilings, const SumBounds& bounds, const RouteMatrix& matrix, int last,
                      CitySet unvisited);

// An upper bound on the cost of s legs, 1 <= s < |unvisited|, from the
// node's last city through distinct unvisited cities to p.
int pathCeiling(const PathCeilings& ceilings, int s, int p);
