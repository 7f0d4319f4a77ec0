// A closed route, or the proof that none exists, for no more than the
// table of which completions exist costs: first the search for any route
// (O15), for the tuning's share of that table's cost, then, where it runs
// out of steps and room for the table is given, the table itself (O16),
// which decides, and which stays built for the questions of single nodes.
#pragma once

#include "solver/fast_search/existence/completion_bits.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/search_counters.h"
#include "solver/fast_search/search_tuning.h"
#include "solver/fast_search/work_estimates.h"

enum class RouteSought { found, none, unknown };

// Seeks a route of `matrix` (at least two cities): where found, its cities
// in order (city 1 first) in `order`; unknown only where the search runs
// out of steps and `bits` is null. A table already built is read, not
// built again. Adds what it did to `counters`, and what that cost to
// `work`.
RouteSought seekAnyRoute(const RouteMatrix& matrix, const SearchTuning& tuning, CompletionBits* bits, int* order,
                         SearchCounters& counters, Work& work);
