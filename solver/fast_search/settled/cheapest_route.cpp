#include "solver/fast_search/settled/cheapest_route.h"

#include <algorithm>

#include "solver/fast_search/existence/certificates.h"
#include "solver/fast_search/existence/route_sought.h"
#include "solver/fast_search/settled/assignment_search.h"
#include "solver/fast_search/settled/lagrangian_search.h"
#include "solver/fast_search/settled/tour_improvement.h"
#include "solver/fast_search/work_estimates.h"

namespace {

// Whether the limit lies close above the lower bound known below a node: a
// route cheaper than the limit is rare there, and the first few relaxed
// problems mostly show that none is.
bool limitIsClose(const SettledProblem& problem, const SearchTuning& tuning, int limit) {
    if (!problem.lowerBoundBelowNode) return false;
    return static_cast<double>(limit - *problem.lowerBoundBelowNode) <=
           tuning.closeLimitShare * static_cast<double>(limit);
}

// The cheapest route below `limit` without the completion table: by
// branch and bound on Lagrangian bounds, from a first route improved by
// local search or, where the limit is close, from the limit alone; nothing
// where a budget runs out without the fallback it needs.
std::optional<int> cheapestWithoutTable(const RouteMatrix& matrix, const SettledProblem& problem,
                                        const SearchTuning& tuning, int limit, CompletionBits* bits,
                                        SearchCounters& counters, Work& work) {
    const bool close = limitIsClose(problem, tuning, limit);
    int below = limit;
    if (!close && tuning.startFromLocalSearch) {
        int order[MAX_CITIES];
        switch (seekAnyRoute(matrix, tuning, bits, order, counters, work)) {
            case RouteSought::none: return limit;
            case RouteSought::unknown: return std::nullopt;
            case RouteSought::found: break;
        }
        // A route of local search only lowers the limit of the branch and
        // bound: it exists, so the cheapest route is no dearer (O12).
        below = std::min(below, cheapRouteByLocalSearch(matrix, order, tuning.localSearchKicks));
    }
    const Work tableWork = completionTableWork(matrix.cityCount);
    if (problem.lowerBoundBelowNode && tuning.assignmentSearchShare > 0 && !legsAreSymmetric(matrix)) {
        const AssignmentSearchOutcome byAssignments =
            cheapestRouteByAssignments(matrix, below, shareOf(tuning.assignmentSearchShare, tableWork));
        counters.assignmentProblems += byAssignments.problems;
        work += byAssignments.work;
        if (byAssignments.finished) return byAssignments.cheapest;
        // A route it found exists, so it only lowers the limit (O18).
        below = byAssignments.cheapest;
    }
    const Work budget = shareOf(tuning.tablesAfterShare, tableWork);
    const LagrangianOutcome outcome =
        cheapestRouteByLagrangianBounds(matrix, below, budget, close ? FirstBound::brief : FirstBound::thorough);
    counters.relaxedProblems += outcome.relaxedProblems;
    work +=
        outcome.relaxedProblems * (outcome.relaxation == Relaxation::oneTrees ? oneTreeWork(matrix.cityCount)
                                                                              : oneArborescenceWork(matrix.cityCount));
    if (!outcome.finished) return std::nullopt;
    return outcome.cheapest;
}

}  // namespace

std::optional<int> cheapestRouteBelow(const RouteMatrix& matrix, const SettledProblem& problem,
                                      const SearchTuning& tuning, int limit, SettledFallbacks fallbacks,
                                      SearchCounters& counters, Work& work) {
    CompletionTables* tables = fallbacks.tables;
    if (tables == nullptr || !tables->cheapestBuilt) {
        // No route at all: nothing is below the limit (O13, O14).
        if (proofOfNoRoute(matrix) != NoRouteProof::none) return limit;
        if (const std::optional<int> cheapest =
                cheapestWithoutTable(matrix, problem, tuning, limit, fallbacks.bits, counters, work)) {
            return cheapest;
        }
        if (tables == nullptr) return std::nullopt;
        buildCompletionTables(*tables, matrix, true, false, tuning.reachedRowsShare);
        work += completionTableWork(matrix.cityCount);
    }
    // The table's figure for the whole route is exact, or 32767 for 32767
    // or more, never below a limit (O7).
    return std::min(limit, cheapestCompletionBound(*tables, matrix.allButStart, 0));
}
