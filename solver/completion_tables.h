// Exact figures for every way a partial route can go on, by dynamic
// programming over (set of unvisited cities, last city): at most
// 2^19 x 20 entries of each table for 20 cities, 40 MiB for both, in static
// storage that is touched only when the tables are built.
//
//  - cheapest: the least cost of the legs that complete a route (positive
//    inner legs through every unvisited city, then a nonzero closing leg).
//  - largest: the largest amount by which any sum the route search forms
//    below such a node can exceed its route cost (extending, its bound,
//    closing), whether or not the search would get there.
//
// Both are kept in 16 bits, saturated, so they are bounds (exact while not
// saturated): cheapest never overstates, largest never understates.
#pragma once

#include "solver/route_matrix.h"

void buildCompletionTables(const RouteMatrix& matrix);
bool completionTablesBuilt();
// Marks the tables stale, for a new problem.
void discardCompletionTables();

int cheapestCompletionBound(CitySet unvisited, int last);
int largestCompletionBound(CitySet unvisited, int last);
