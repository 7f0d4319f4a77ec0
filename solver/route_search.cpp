/*
 * Depth-first search over the shared solver state. searchRoute first asks closeRouteOrPassBound
 * whether to close the route or prune. It then puts each unvisited city 2..n that route[k-1]
 * reaches over a positive leg at route[k] and recurses with k + 1. It undoes each placement after
 * the recursion returns.
 */
#include "solver/route_search.h"

#include "solver/check_sites.h"
#include "solver/solver_state.h"

namespace {

// The leg from route[k-1] to city. Each caller passes its own sites, so a failing check names the
// read that failed.
Int16 legToCity(Int16 k, Int16 city, const LegReadSites& sites) {
    const Int16 previous = routeAt(subtract(k, Int16{1}, sites.previousPosition), sites.previousCity);
    return costAt(previous, city, sites.row, sites.column);
}

}  // namespace

void closeRoute() {
    SolverState& state = solverState;
    const Int16 lastCity = routeAt(state.cityCount, Site::CLOSE_LAST_CITY_INDEX);
    const Int16 firstCity = routeAt(Int16{1}, Site::CLOSE_FIRST_CITY_INDEX);
    const Int16 leg = costAt(lastCity, firstCity, Site::CLOSE_ROW_INDEX, Site::CLOSE_COLUMN_INDEX);
    // A zero leg means there is no closing leg, so this full route is not counted.
    if (leg.value == 0) return;
    state.routeCost = add(state.routeCost, leg, Site::CLOSE_ROUTE_ADD);
    if (state.routeCost < state.bestCost) state.bestCost = state.routeCost;
    // Undone so that routeCost again holds only the inner legs, as the callers expect.
    state.routeCost = subtract(state.routeCost, leg, Site::REOPEN_ROUTE_SUBTRACT);
}

bool closeRouteOrPassBound(Int16 k) {
    SolverState& state = solverState;
    if (k == add(state.cityCount, Int16{1}, Site::LAST_POSITION_ADD)) {
        closeRoute();
        return false;
    }
    const Int16 remaining =
        add(subtract(state.cityCount, k, Site::BOUND_REMAINING_SUBTRACT), Int16{1}, Site::BOUND_REMAINING_ADD);
    const Int16 bound =
        add(multiply(remaining, state.minEdgeCost, Site::BOUND_SCALE_MULTIPLY), state.routeCost, Site::BOUND_ROUTE_ADD);
    // Example: n = 5, k = 3, minEdgeCost 2 and routeCost 10 give a bound of (5 - 3 + 1) x 2 + 10 =
    // 16. With bestCost 15 the subtree is pruned.
    return bound <= state.bestCost;
}

void searchRoute(Int16 k) {
    SolverState& state = solverState;
    if (!closeRouteOrPassBound(k)) return;

    const int lastCity = state.cityCount.value;
    for (int candidate = 2; candidate <= lastCity; ++candidate) {
        const Int16 city = int16FromChecked(candidate);
        if (visitedAt(city, Site::CANDIDATE_VISITED_INDEX).value != 0) continue;
        if (legToCity(k, city, Site::LEG_TEST).value <= 0) continue;
        routeAt(k, Site::PLACE_ROUTE_INDEX) = city;
        visitedAt(city, Site::PLACE_VISITED_INDEX) = Int16{1};
        state.routeCost = add(state.routeCost, legToCity(k, city, Site::LEG_EXTEND), Site::EXTEND_ROUTE_ADD);
        searchRoute(add(k, Int16{1}, Site::NEXT_POSITION_ADD));
        visitedAt(city, Site::UNPLACE_VISITED_INDEX) = Int16{0};
        state.routeCost =
            subtract(state.routeCost, legToCity(k, city, Site::LEG_RETRACT), Site::RETRACT_ROUTE_SUBTRACT);
    }
}
