#include "solver/fast_search/settled/cheapest_route.h"

#include <algorithm>

#include "solver/fast_search/settled/lagrangian_search.h"
#include "solver/fast_search/settled/tour_improvement.h"

int cheapestRouteBelow(const RouteMatrix& matrix, const SearchTuning& tuning, CompletionTables& tables, int limit,
                       SearchCounters& counters) {
    if (!tables.built) {
        int below = limit;
        // A route of local search only lowers the limit of the branch and
        // bound: it exists, so the cheapest route is no dearer (O12).
        if (tuning.startFromLocalSearch)
            below = std::min(below, cheapRouteByLocalSearch(matrix, tuning.localSearchKicks));
        const LagrangianOutcome outcome =
            cheapestRouteByLagrangianBounds(matrix, below, tuning.relaxedProblemsBeforeTables);
        counters.relaxedProblems += outcome.relaxedProblems;
        if (outcome.finished) return outcome.cheapest;
        buildCompletionTables(tables, matrix);
        counters.tablesAsFallback = true;
    }
    // The tables' figure for the whole route is exact, or saturated and then
    // at least 32767, never below a limit (O7).
    return std::min(limit, cheapestCompletionBound(tables, matrix.allButStart, 0));
}
