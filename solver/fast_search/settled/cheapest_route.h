// The cost of the cheapest closed route, by any means: no check, no order.
// Only valid where the route search has been shown unable to fail, so that
// its result is just the cheapest route below its current best cost (O6),
// or where no check can fail below a node, for the problem below it (O17).
#pragma once

#include <optional>

#include "solver/fast_search/existence/completion_bits.h"
#include "solver/fast_search/node_proofs/completion_tables.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/search_counters.h"
#include "solver/fast_search/search_tuning.h"
#include "solver/fast_search/work_estimates.h"

// The tables that the search may build for `matrix` once its budgets run
// out; none (null) where there is no room for them, and the search then
// gives up instead.
struct SettledFallbacks {
    CompletionTables* tables;
    CompletionBits* bits;
};

// Which problem the cheapest route is sought for: the whole problem, whose
// limit may lie far above its cheapest route (32767 where no route is known
// yet), or the problem below a node, whose limit comes from a route found
// and whose lower bound fell short of it, often by little.
struct SettledProblem {
    // Below a node: that lower bound on every route of the problem.
    std::optional<int> lowerBoundBelowNode;
};

// The least cost of a closed route of `matrix` below `limit`, or `limit`
// if none is cheaper. From the completion table where it is built.
// Otherwise: none where a certificate shows that no route exists (O14);
// else, unless the limit lies close above a lower bound below a node or
// the tuning says otherwise, a first route, from a search for any route
// (O15) or, where that runs out of steps, from the table of which
// completions exist (O16), that route improved by local search (O12); then,
// below a node where legs differ by direction, branch and bound on
// assignment bounds (O18) below the limit or that route's cost, within the
// tuning's budget; elsewhere, or where that runs out, branch and bound on
// Lagrangian bounds (O11) below the cheapest route known, its first bound
// sought at length, or briefly where the limit is close; and the completion
// table, built here, where that runs out of the tuning's budget (O7). Nothing where a budget runs out and the
// fallback is missing. Adds what it did to `counters`, and what that cost
// to `work`.
std::optional<int> cheapestRouteBelow(const RouteMatrix& matrix, const SettledProblem& problem,
                                      const SearchTuning& tuning, int limit, SettledFallbacks fallbacks,
                                      SearchCounters& counters, Work& work);
