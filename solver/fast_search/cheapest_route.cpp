/*
 * Answers from the completion tables when they are built; otherwise runs Lagrangian branch and
 * bound, building the tables only if its budget runs out.
 */
#include "solver/fast_search/cheapest_route.h"

#include <algorithm>

#include "solver/fast_search/lagrangian_search.h"
#include "solver/fast_search/tour_improvement.h"

int cheapestRouteBelow(FastSearch& search, int limit) {
    const RouteMatrix& matrix = search.matrix;
    if (!search.tables.built) {
        int below = limit;
        if (search.tuning.startFromLocalSearch) {
            // A cheaper route from local search lowers the cost the search must beat.
            below = std::min(below, cheapRouteByLocalSearch(matrix, search.tuning.localSearchKicks));
        }
        const LagrangianOutcome outcome =
            cheapestRouteByLagrangianBounds(matrix, below, search.tuning.relaxedProblemsBeforeTables);
        if (outcome.finished) return outcome.cheapest;
        buildCompletionTables(search.tables, matrix);
    }
    return std::min(limit, cheapestCompletionBound(search.tables, matrix.allButStart, 0));
}
