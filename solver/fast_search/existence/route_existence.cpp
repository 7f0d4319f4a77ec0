#include "solver/fast_search/existence/route_existence.h"

#include <algorithm>
#include <cassert>

#include "solver/fast_search/existence/leg_graph.h"

namespace {

struct Search {
    const RouteMatrix& matrix;
    std::int64_t budget;
    AnyRouteOutcome outcome;
};

// The route so far ends at `end`, holds the cities of `placed` and fills
// order[0..placed-1]; `graph` holds the legs its branch may still use.
// Whether a route was found below it.
bool extend(Search& search, LegGraph graph, int end, CitySet placed) {
    AnyRouteOutcome& outcome = search.outcome;
    if (++outcome.steps > search.budget) return false;
    // The branch keeps only the legs its routes can use (O14); where that
    // leaves none, or a certificate holds for what is left, it holds no
    // route.
    if (!removeUnusableLegs(graph) || !stronglyConnected(graph) || !coveredByCycles(graph) || cutCity(graph) >= 0) {
        return false;
    }
    const RouteMatrix& matrix = search.matrix;
    const int placedCount = citiesIn(placed);
    if (placedCount == matrix.cityCount) {
        if (!holdsCity(graph.out[end], 0)) return false;
        outcome.cost = matrix.closingLeg[end];
        for (int i = 1; i < placedCount; ++i) outcome.cost += matrix.innerLeg[outcome.order[i - 1]][outcome.order[i]];
        return true;
    }
    int next[MAX_CITIES];
    int count = 0;
    for (const int city : citiesOf(graph.out[end] & ~placed)) next[count++] = city;
    // The city with the fewest ways on first, where it has fewest (a dead
    // end shows soonest there); among equals, the cheapest leg, then the
    // lowest city (std::sort allocates nothing).
    const auto waysOn = [&](int city) { return citiesIn(graph.out[city] & ~placed); };
    std::sort(next, next + count, [&](int a, int b) {
        if (waysOn(a) != waysOn(b)) return waysOn(a) < waysOn(b);
        if (matrix.innerLeg[end][a] != matrix.innerLeg[end][b])
            return matrix.innerLeg[end][a] < matrix.innerLeg[end][b];
        return a < b;
    });
    // The branches, one for each next city, hold every route of this one
    // (O15).
    for (int i = 0; i < count && outcome.steps <= search.budget; ++i) {
        LegGraph branch = graph;
        forceLeg(branch, end, next[i]);
        outcome.order[placedCount] = next[i];
        if (extend(search, branch, next[i], placed | cityBit(next[i]))) return true;
    }
    return false;
}

}  // namespace

AnyRouteOutcome findAnyRoute(const RouteMatrix& matrix, std::int64_t stepBudget) {
    assert(matrix.cityCount >= 2 && stepBudget >= 1);
    Search search{matrix, stepBudget, AnyRouteOutcome{}};
    AnyRouteOutcome& outcome = search.outcome;
    outcome.order[0] = 0;
    if (matrix.cityCount == 2) {
        // The one route 1 -> 2 -> 1.
        outcome.steps = 1;
        const bool exists = matrix.innerLeg[0][1] != NO_LEG && matrix.closingLeg[1] != NO_LEG;
        outcome.order[1] = 1;
        outcome.cost = exists ? matrix.innerLeg[0][1] + matrix.closingLeg[1] : 0;
        outcome.answer = exists ? AnyRouteOutcome::Answer::found : AnyRouteOutcome::Answer::noRoute;
        return outcome;
    }
    const bool found = extend(search, legGraphOf(matrix), 0, cityBit(0));
    outcome.answer = found                        ? AnyRouteOutcome::Answer::found
                     : outcome.steps > stepBudget ? AnyRouteOutcome::Answer::undecided
                                                  : AnyRouteOutcome::Answer::noRoute;
    return outcome;
}
