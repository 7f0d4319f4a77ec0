// The legs a closed route may use, as a graph of sets, and what every route
// must do in it. A closed route is a cycle through every city of this graph
// (O13); the graph only ever loses legs that no route uses (O14).
//
// Cost: every operation works on one CitySet per city; propagation is
// O(n^2) set operations per round, with at most O(n^2) rounds.
#pragma once

#include "solver/city_set.h"
#include "solver/fast_search/route_matrix.h"

struct LegGraph {
    int cityCount;
    // out[v]: the cities w such that a route may take the leg v -> w (an
    // inner leg, or the closing leg where w is city 1); in[w] the same by
    // head.
    CitySet out[MAX_CITIES];
    CitySet in[MAX_CITIES];
    // Cities that are v's predecessor or successor on every route.
    CitySet adjacent[MAX_CITIES];
};

// The legs of `matrix` by the route search's rules: inner legs positive,
// the closing leg into city 1 nonzero. Nothing is known adjacent yet.
LegGraph legGraphOf(const RouteMatrix& matrix);

void removeLeg(LegGraph& graph, int from, int to);

// Keeps only the leg from -> to of the legs leaving `from`.
void forceLeg(LegGraph& graph, int from, int to);

// Removes the legs that no route can use, given what every route must do
// (O14): a city's only leg out or in is taken; a city with two possible
// neighbours has both; a city with two known neighbours takes no other leg;
// a run of known neighbours is not closed before it holds every city.
// False when that leaves no route at all: a city without a leg in or out,
// three known neighbours, or a closed run short of every city.
// For at least three cities.
bool removeUnusableLegs(LegGraph& graph);

// Whether every city can be reached from city 1 and can reach it.
bool stronglyConnected(const LegGraph& graph);

// A city whose removal leaves the others apart, ignoring the legs'
// direction; -1 when there is none.
int cutCity(const LegGraph& graph);

// Whether the cities can be covered by disjoint cycles of legs: each city
// leaves once and is entered once.
bool coveredByCycles(const LegGraph& graph);
