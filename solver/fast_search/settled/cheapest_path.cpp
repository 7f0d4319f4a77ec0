#include "solver/fast_search/settled/cheapest_path.h"

#include <algorithm>
#include <cassert>

#include "runtime/int16.h"
#include "solver/fast_search/settled/assignment_search.h"
#include "solver/fast_search/settled/lagrangian_search.h"

namespace {

// The closing leg of a path's problem: each of its routes costs this more
// than its path. Any cost would do; a positive one keeps the route matrix's
// rule that closing legs are nonzero.
constexpr int CLOSING = 1;

// Above every leg: a path's legs turned into LEG_CEILING less each, all
// positive, make the dearest paths of a given number of legs the cheapest.
constexpr int LEG_CEILING = INT16_HIGHEST + 1;

// Whether every closed route of `part` costs at least `limit`, shown by the
// branch and bound on Lagrangian bounds within `problemBudget` relaxed
// problems. Not on assignment bounds: these searches run where the
// assignment bound of the same path fell short, and branching from it
// mostly takes longer than the Lagrangian bounds take to pass it.
bool everyRouteCostsAtLeast(const RouteMatrix& part, int limit, int problemBudget, PathSearchCost& cost) {
    assert(problemBudget > 0);
    const Work budget = problemBudget * oneArborescenceWork(part.cityCount);
    const LagrangianOutcome outcome = cheapestRouteByLagrangianBounds(part, limit, budget, FirstBound::brief);
    cost.relaxedProblems += outcome.relaxedProblems;
    cost.work +=
        outcome.relaxedProblems * (outcome.relaxation == Relaxation::oneTrees ? oneTreeWork(part.cityCount)
                                                                              : oneArborescenceWork(part.cityCount));
    return outcome.finished && outcome.cheapest >= limit;
}

// The problem of the paths from `from` through each city of `cities` once,
// ending at any: city 1 of `part` stands for `from`, and every other city
// closes the route, so that its closed routes are exactly the paths, each
// of |cities| legs, with each leg turned into LEG_CEILING less it. A path
// of cost c so costs |cities| * LEG_CEILING - c, plus CLOSING, and every
// such path costs at most `ceiling` exactly where every route of `part`
// costs at least the limit returned.
int dearestPathsCheapest(const RouteMatrix& matrix, int from, CitySet cities, int ceiling, RouteMatrix& part) {
    assert(cities != 0 && !holdsCity(cities, from) && !holdsCity(cities, 0));
    contractRouteMatrix(matrix, from, cities, part);
    for (int v = 0; v < part.cityCount; ++v) {
        part.closingLeg[v] = v == 0 ? NO_LEG : CLOSING;
        for (int w = 0; w < part.cityCount; ++w) {
            if (part.innerLeg[v][w] != NO_LEG) part.innerLeg[v][w] = LEG_CEILING - part.innerLeg[v][w];
        }
    }
    static_assert(MAX_CITIES * LEG_CEILING + CLOSING < NO_PATH);
    return citiesIn(cities) * LEG_CEILING - ceiling + CLOSING;
}

}  // namespace

bool everyPathCostsAtLeast(const RouteMatrix& matrix, int from, CitySet through, int to, int limit, int problemBudget,
                           PathSearchCost& cost) {
    assert(to != 0 && to != from && !holdsCity(through, to) && !holdsCity(through, from));
    assert(!holdsCity(through, 0));
    // City 1 of the path's problem stands for `from`; `to` leaves only to
    // close the route, and no other city closes it. So its closed routes are
    // exactly the paths, each CLOSING dearer.
    const CitySet cities = through | cityBit(to);
    RouteMatrix part;
    contractRouteMatrix(matrix, from, cities, part);
    const int end = citiesIn(cities & (cityBit(to) - 1)) + 1;
    for (int v = 0; v < part.cityCount; ++v) {
        part.closingLeg[v] = v == end ? CLOSING : NO_LEG;
        part.innerLeg[end][v] = NO_LEG;
    }
    return everyRouteCostsAtLeast(part, limit + CLOSING, problemBudget, cost);
}

bool everyFullPathCostsAtMost(const RouteMatrix& matrix, int from, CitySet cities, int ceiling, int problemBudget,
                              PathSearchCost& cost) {
    RouteMatrix part;
    const int limit = dearestPathsCheapest(matrix, from, cities, ceiling, part);
    return everyRouteCostsAtLeast(part, limit, problemBudget, cost);
}

bool everyPathFromCostsAtMost(const RouteMatrix& matrix, int from, CitySet cities, int ceiling, int perCityLeftOut,
                              int problemBudget, PathSearchCost& cost) {
    assert(perCityLeftOut >= 0 && perCityLeftOut < LEG_CEILING);
    assert(problemBudget > 0);
    // As for the full paths, but any city may be left out, for LEG_CEILING
    // less perCityLeftOut: a path of l legs that leaves s cities out and
    // costs c so costs |cities| * LEG_CEILING - (c + s * perCityLeftOut),
    // plus CLOSING, as a route of the path's problem (O18).
    RouteMatrix part;
    const int limit = dearestPathsCheapest(matrix, from, cities, ceiling, part);
    int leftOutCost[MAX_CITIES];
    std::fill_n(leftOutCost, part.cityCount, LEG_CEILING - perCityLeftOut);
    const Work budget = problemBudget * oneArborescenceWork(part.cityCount);
    const AssignmentSearchOutcome outcome = cheapestRouteByAssignments(part, limit, budget, leftOutCost);
    cost.assignmentProblems += outcome.problems;
    cost.work += outcome.work;
    return outcome.finished && outcome.cheapest >= limit;
}
