#include "solver/fast_search/settled/cheapest_path.h"

#include <cassert>

#include "solver/fast_search/settled/lagrangian_search.h"

namespace {

// The closing leg of the path's problem: each of its routes costs this more
// than its path. Any cost would do; a positive one keeps the route matrix's
// rule that closing legs are nonzero.
constexpr int CLOSING = 1;

}  // namespace

bool everyPathCostsAtLeast(const RouteMatrix& matrix, int from, CitySet through, int to, int limit, int problemBudget,
                           PathSearchCost& cost) {
    assert(to != 0 && to != from && !holdsCity(through, to) && !holdsCity(through, from));
    assert(!holdsCity(through, 0) && problemBudget > 0);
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
    const Work budget = problemBudget * oneArborescenceWork(part.cityCount);
    const LagrangianOutcome outcome = cheapestRouteByLagrangianBounds(part, limit + CLOSING, budget, FirstBound::brief);
    cost.relaxedProblems += outcome.relaxedProblems;
    cost.work +=
        outcome.relaxedProblems * (outcome.relaxation == Relaxation::oneTrees ? oneTreeWork(part.cityCount)
                                                                              : oneArborescenceWork(part.cityCount));
    return outcome.finished && outcome.cheapest >= limit + CLOSING;
}
