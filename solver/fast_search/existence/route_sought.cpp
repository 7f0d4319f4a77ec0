/*
 * Answers whether a closed route exists by first trying the bounded route search, and builds the
 * completion table only when that search stays undecided.
 */
#include "solver/fast_search/existence/route_sought.h"

#include <algorithm>

#include "solver/fast_search/existence/route_existence.h"

RouteSought seekAnyRoute(const RouteMatrix& matrix, const SearchTuning& tuning, CompletionBits* bits, int* order,
                         SearchCounters& counters, Work& work) {
    const int n = matrix.cityCount;
    if (bits == nullptr || !bits->built) {
        // As many steps as cost the tuning's share of the table; at least
        // enough for a walk that never turns back, a few times over.
        const Work steps = shareOf(tuning.bitsAfterShare, completionBitsWork(n)) / anyRouteStepWork(n);
        const AnyRouteOutcome any = findAnyRoute(matrix, std::max<Work>(steps, 4 * Work{n}));
        counters.anyRouteSteps += any.steps;
        work += any.steps * anyRouteStepWork(n);
        switch (any.answer) {
            case AnyRouteOutcome::Answer::noRoute: return RouteSought::none;
            case AnyRouteOutcome::Answer::found: std::copy_n(any.order, n, order); return RouteSought::found;
            case AnyRouteOutcome::Answer::undecided: break;
        }
        // Without room for a table, an undecided search is all there is.
        if (bits == nullptr) return RouteSought::unknown;
        buildCompletionBits(*bits, matrix);
        counters.bitsAsFallback = true;
        work += completionBitsWork(n);
    }
    int cost = 0;
    // The table, whether built earlier or just now, decides here; on success `order` holds all n
    // cities.
    return routeFromCompletionBits(*bits, matrix, order, cost) ? RouteSought::found : RouteSought::none;
}
