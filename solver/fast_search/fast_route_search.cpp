// The search walks the plain search's tree in the same order and makes
// the same checks, and passes over the subtree of a node whose bound has
// passed only where soundness.md shows that walking it would change
// nothing (O5): no check can fail in it and no route in it is strictly
// cheaper than bestCost. Three ways to show it:
//  - a proof for the node: upper bounds on every sum formed below it
//    (O4, O10) and a lower bound on its routes (O7, O8);
//  - the node's state was walked in full before (O9);
//  - the search is settled: from a low enough bestCost on, no check can
//    fail below any node whose bound passes, and the result is the
//    cheapest route below bestCost, found by any means (O6).
// Where none applies the search descends exactly like the plain one, so
// its outcome never depends on a bound being strong, only on it being
// sound.
#include "solver/fast_search/fast_route_search.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "solver/check_sites.h"
#include "solver/fast_search/existence/certificates.h"
#include "solver/fast_search/existence/route_sought.h"
#include "solver/fast_search/node_proofs/assignment_bound.h"
#include "solver/fast_search/search_state.h"
#include "solver/fast_search/settled/cheapest_route.h"
#include "solver/route_search.h"
#include "solver/solver_state.h"

namespace {

FastSearch search;

// Only a strictly cheaper route replaces the best cost, which therefore only
// falls: every proof made so far goes on holding (O1).
void recordRoute(int cost) {
    if (cost < search.bestSoFar) {
        search.bestSoFar = cost;
        if (search.bestSoFar <= search.sumBounds.settlingCost) search.settled = true;
    }
}

Prover proverNow() {
    return Prover{search.sumBounds,      search.assignments,  search.matrix,
                  search.tables,         search.closingReach, search.routeMayExist,
                  search.completionBits, search.bestSoFar,    search.pathProofLimits};
}

// What the walk and its proofs have cost so far.
Work spentSoFar() {
    return search.walkWork + search.sumBounds.work + search.assignments.work;
}

// The closing reach of the best cost of the moment over the rows the tables
// keep (O19), where their array has room for it; it may be built again once
// the walk has cost as much again.
void buildClosingReachNow() {
    const Work cost = closingReachWork(search.tables.keptRowCount, search.matrix.cityCount);
    if (!buildClosingReach(search.closingReach, search.tables, search.matrix, search.bestSoFar)) return;
    search.walkWork += cost;
    search.closingReachAfter = spentSoFar() + cost;
}

// Where the walk has completed no route yet, its first failed safety proof
// asks whether any route exists, for no more than the table of which
// completions exist costs: where none does, or none below a node, no
// closing sum is formed there, and near the 16-bit limit the closing sums
// are what the safety proofs most often cannot bound (O13, O16). Whether
// that told the proofs anything new.
bool seekRoutesOnce() {
    if (search.routesSought || !search.routeMayExist || search.bestSoFar < INT16_HIGHEST) return false;
    search.routesSought = true;
    // Where legs are many, the search for any route would only find one.
    if (!search.sumBounds.fewLegs) return false;
    int order[MAX_CITIES];
    Work work = 0;
    const RouteSought sought =
        seekAnyRoute(search.matrix, search.tuning, &search.completionBits, order, search.counters, work);
    search.walkWork += work;
    if (sought == RouteSought::none) search.routeMayExist = false;
    return sought == RouteSought::none || search.completionBits.built;
}

// For the node (last, unvisited, routeCost), whose bound has just passed:
// an upper bound on every sum its subtree forms where it fits in 16 bits,
// so that no check can fail there (O4, O10); nothing otherwise.
std::optional<int> largestSumIfSafe(int last, CitySet unvisited, int routeCost) {
    Prover prover = proverNow();
    int largestSum = largestSumBelow(prover, last, unvisited, routeCost);
    if (largestSum > INT16_HIGHEST && seekRoutesOnce()) {
        Prover told = proverNow();
        largestSum = largestSumBelow(told, last, unvisited, routeCost);
    }
    // Once the best cost has fallen far enough that some ending open at the
    // reach's best cost no longer is, the reach of the moment may tell more.
    const ClosingReach& reach = search.closingReach;
    if (largestSum > INT16_HIGHEST && reach.built && search.bestSoFar < reach.sameEndingsDownTo &&
        spentSoFar() >= search.closingReachAfter) {
        buildClosingReachNow();
        Prover told = proverNow();
        largestSum = largestSumBelow(told, last, unvisited, routeCost);
    }
    if (largestSum <= INT16_HIGHEST) return largestSum;
    ++search.failures.safety;
    return std::nullopt;
}

// A lower bound on the cost of the legs that complete a route from `last`
// through every city of `unvisited` (not empty) back to city 1, where that
// shows that no completion below the node (last, unvisited, routeCost) is
// cheaper than the best cost; a bound at least as high as any other wherever
// none does. Without any route, no node has a completion (O13), nor does
// a node the table of which completions exist leaves out, where it is built
// (O16); with the cheapest table built, the exact figure (O7); otherwise the
// assignment relaxation (O8): first from the potentials of the kept
// assignment of the parent, (parentLast, unvisited and last), which bound
// it at once, and only where they do not show it, the node's own, solved
// from the parent's. The answer is the same either way.
int completionLowerBound(int parentLast, int last, CitySet unvisited, int routeCost) {
    if (!search.routeMayExist) return NO_PATH;
    if (search.completionBits.built && !completionExists(search.completionBits, unvisited, last)) return NO_PATH;
    if (search.tables.cheapestBuilt) return cheapestCompletionBound(search.tables, unvisited, last);
    KeptAssignments& kept = search.assignments;
    ++search.counters.lowerBoundsTried;
    const NodeAssignment& parent = assignmentOf(kept, search.matrix, parentLast, unvisited | cityBit(last));
    const int fromParent = childCompletionLowerBound(parent, last);
    if (routeCost + fromParent >= search.bestSoFar) {
        ++search.counters.lowerBoundsFromPotentials;
        return fromParent;
    }
    return completionBoundOf(assignmentOf(kept, search.matrix, last, unvisited));
}

// The lower bound of the node where it falls short of the best cost, so
// that a route below may be cheaper; nothing where none can be.
std::optional<int> shortLowerBound(int parentLast, int last, CitySet unvisited, int routeCost) {
    const int bound = completionLowerBound(parentLast, last, unvisited, routeCost);
    if (routeCost + bound >= search.bestSoFar) return std::nullopt;
    ++search.failures.lowerBound;
    return bound;
}

void reportPassOver(PassedOverSubtree::Reason reason, int last, CitySet unvisited, int routeCost, int bestBefore) {
    switch (reason) {
        case PassedOverSubtree::Reason::provenInert: ++search.counters.provenInert; break;
        case PassedOverSubtree::Reason::rememberedInert: ++search.counters.rememberedInert; break;
        case PassedOverSubtree::Reason::settled: ++search.counters.settledPassOvers; break;
        case PassedOverSubtree::Reason::settledBelow: ++search.counters.subtreesSettled; break;
    }
    if (search.audit == nullptr) return;
    const int n = search.matrix.cityCount;
    search.audit(PassedOverSubtree{reason, firstCities(n) & ~unvisited, last, n - citiesIn(unvisited) + 1, routeCost,
                                   bestBefore, search.bestSoFar});
}

// For the node (last, unvisited, routeCost), whose bound has passed and
// below which no check can fail: the plain search would leave it with the
// least of the best cost and the cost of its routes, whatever its order
// (O17). That least cost, from the cheapest table where it is built, else
// from the cheapest-route search on the problem below the node, told the
// node's lower bound, which gives up where its budgets run out; whether it
// was found.
bool settleBelow(int last, CitySet unvisited, int routeCost, int lowerBound) {
    const int limit = search.bestSoFar - routeCost;
    std::optional<int> cheapest;
    if (search.tables.cheapestBuilt) {
        cheapest = std::min(limit, cheapestCompletionBound(search.tables, unvisited, last));
    } else {
        RouteMatrix& below = search.subproblem;
        contractRouteMatrix(search.matrix, last, unvisited, below);
        const int k = below.cityCount;
        // A problem small enough for tables at once gets them, of its own;
        // a larger one gives up where its budgets run out.
        CompletionTables& ownTables = search.subproblemTables;
        ownTables.cheapestBuilt = false;
        if (k <= search.tuning.eagerTableCities) {
            buildCompletionTables(ownTables, below, true, false, search.tuning.reachedRowsShare);
            search.walkWork += completionTableWork(k);
        }
        const SettledFallbacks fallbacks{ownTables.cheapestBuilt ? &ownTables : nullptr, nullptr};
        Work settleWork = 0;
        cheapest = cheapestRouteBelow(below, SettledProblem{lowerBound}, search.tuning, limit, fallbacks,
                                      search.counters, settleWork);
        search.walkWork += shareOf(search.tuning.settleWorkWeight, settleWork);
        search.settleWork += settleWork;
    }
    if (!cheapest) {
        ++search.counters.subtreeSettlesGivenUp;
        return false;
    }
    const int bestBefore = search.bestSoFar;
    recordRoute(routeCost + *cheapest);
    reportPassOver(PassedOverSubtree::Reason::settledBelow, last, unvisited, routeCost, bestBefore);
    return true;
}

// The loop of searchRoute at a node whose bound has passed, with the
// checks each candidate makes before its own loop: extending the route
// cost, then closing the route or computing the candidate's bound (O2).
// Returns an upper bound on every sum formed in the loop and below it
// (routeCost when it forms none); meaningful where bestCost did not fall.
int expand(int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    ++search.counters.expansions;
    search.walkWork += walkLoopWork(citiesIn(unvisited));
    // Once the proofs have cost about what a table costs, the figure whose
    // proof has failed more often: the largest sums make every safety proof
    // exact where no route is found, the cheapest completions every lower
    // bound (without any route, every lower bound is "none" already). Where
    // routes may exist and the walk goes on to cost as much again, both;
    // but where the largest sums came with the closing reach, whose places
    // the cheapest figure would take, only once the reach has since spared
    // the safety proofs less than the subtrees settled below a node cost,
    // whose lower bounds fell short and which exact ones would mostly spare.
    const Work spent = spentSoFar();
    if (spent >= search.tablesBudget) {
        const bool both = search.tables.largestBuilt || search.tables.cheapestBuilt;
        const bool reachServes = search.closingReach.built && search.sumBounds.sparedByReach - search.sparedAtTables >=
                                                                  search.settleWork - search.settleWorkAtTables;
        search.sparedAtTables = search.sumBounds.sparedByReach;
        search.settleWorkAtTables = search.settleWork;
        if (both && reachServes) {
            search.tablesBudget = spent + search.tablesStep;
        } else {
            const bool largest = both || !search.routeMayExist || search.failures.safety >= search.failures.lowerBound;
            buildCompletionTables(search.tables, matrix, both || !largest, largest, search.tuning.reachedRowsShare);
            search.counters.tablesAsFallback = true;
            search.tablesBudget = both || !search.routeMayExist ? NEVER_SPENT : spent + search.tablesStep;
            // Where routes may close, the closing sums near the limit are
            // what the safety proofs most often cannot bound.
            search.closingReach.built = false;
            if (largest && !both && search.routeMayExist) buildClosingReachNow();
        }
    }
    const int placesAfter = citiesIn(unvisited) - 1;
    int largestSum = routeCost;
    for (const int city : citiesOf(unvisited)) {
        const int leg = matrix.innerLeg[last][city];
        if (leg == NO_LEG) continue;
        const int extended = routeCost + leg;
        if (extended > INT16_HIGHEST) endOnOverflow(Site::EXTEND_ROUTE_ADD);
        largestSum = std::max(largestSum, extended);
        const CitySet left = unvisited & ~cityBit(city);
        if (left == 0) {
            const int closing = matrix.closingLeg[city];
            if (closing == NO_LEG) continue;
            if (extended + closing > INT16_HIGHEST) endOnOverflow(Site::CLOSE_ROUTE_ADD);
            largestSum = std::max(largestSum, extended + closing);
            recordRoute(extended + closing);
            continue;
        }
        const int bound = placesAfter * matrix.minEdgeCost + extended;
        if (bound > INT16_HIGHEST) endOnOverflow(Site::BOUND_ROUTE_ADD);
        largestSum = std::max(largestSum, bound);
        if (bound > search.bestSoFar) continue;
        if (search.settled) {
            // O6: left to the cheapest-route search at the end.
            reportPassOver(PassedOverSubtree::Reason::settled, city, left, extended, search.bestSoFar);
            continue;
        }
        if (const std::optional<int> remembered = largestSumIfInert(search.inertStates, left, city, extended)) {
            // O9.
            reportPassOver(PassedOverSubtree::Reason::rememberedInert, city, left, extended, search.bestSoFar);
            largestSum = std::max(largestSum, *remembered);
            continue;
        }
        const int bestBefore = search.bestSoFar;
        // The cheap proof of safety first: without it the subtree is walked
        // whatever the lower bound says.
        const std::optional<int> safeSum = largestSumIfSafe(city, left, extended);
        const std::optional<int> shortBound = safeSum ? shortLowerBound(last, city, left, extended) : std::nullopt;
        int below = 0;
        if (safeSum && !shortBound) {
            // O5.
            reportPassOver(PassedOverSubtree::Reason::provenInert, city, left, extended, bestBefore);
            below = *safeSum;
        } else if (safeSum && settleBelow(city, left, extended, *shortBound)) {
            below = *safeSum;
        } else {
            below = expand(city, left, extended);
        }
        largestSum = std::max(largestSum, below);
        // Without a cheaper route, its state is inert: remembered with the
        // largest sum it forms (O9).
        if (search.bestSoFar == bestBefore) rememberInert(search.inertStates, left, city, extended, below);
    }
    return largestSum;
}

// Copies the problem from the state record and derives what the proofs
// read; no tables, no walks, no path bounds and no remembered states from
// an earlier run survive.
void setUpSearch(const SearchTuning& tuning, PassOverAudit audit) {
    const SolverState& state = solverState;
    search.tuning = tuning;
    search.audit = audit;
    RouteMatrix& matrix = search.matrix;
    fillRouteMatrix(matrix, state.cityCount.value, state.minEdgeCost.value, [](int v, int w) {
        return solverState.cost[static_cast<std::size_t>(v)][static_cast<std::size_t>(w)].value;
    });
    search.tables.cheapestBuilt = false;
    search.tables.largestBuilt = false;
    search.completionBits.built = false;
    search.closingReach.built = false;
    search.routesSought = false;
    search.routeMayExist = proofOfNoRoute(matrix) == NoRouteProof::none;
    startNewRun(search.inertStates);
    prepareSumBounds(search.sumBounds, matrix);
    forgetKeptAssignments(search.assignments);
    search.counters = SearchCounters{};
    search.failures = ProofFailures{};
    search.settleWork = 0;
    search.settleWorkAtTables = 0;
    search.sparedAtTables = 0;
    search.walkWork = 0;
    const double share = search.routeMayExist ? tuning.tablesAfterShare : tuning.tablesAfterShareWithoutRoutes;
    search.tablesStep = shareOf(share, completionTableWork(matrix.cityCount));
    search.tablesBudget = search.tablesStep;
    search.pathProofLimits = PathProofLimits{
        .problemsPerSearch = tuning.exactPathProblems,
        .workInAll = shareOf(tuning.pathProofsShare, completionTableWork(matrix.cityCount)),
    };
    search.bestSoFar = state.bestCost.value;
    if (matrix.cityCount <= tuning.eagerTableCities) {
        buildCompletionTables(search.tables, matrix, search.routeMayExist, true, search.tuning.reachedRowsShare);
        search.tablesBudget = NEVER_SPENT;
    }
}

// The cheapest route of the whole problem below `limit`, or `limit`: the
// settled stage, which may fall back on the problem's own tables (O6).
int cheapestRoute(int limit) {
    const bool tablesBefore = search.tables.cheapestBuilt;
    // Its tables may take the closing reach's places; the walk is over.
    search.closingReach.built = false;
    Work work = 0;
    const std::optional<int> cheapest =
        cheapestRouteBelow(search.matrix, SettledProblem{}, search.tuning, limit,
                           SettledFallbacks{&search.tables, &search.completionBits}, search.counters, work);
    if (search.tables.cheapestBuilt && !tablesBefore) search.counters.tablesAsFallback = true;
    return *cheapest;
}

}  // namespace

void findBestRoute(const SearchTuning& tuning, PassOverAudit audit) {
    SolverState& state = solverState;
    // The first call's own checks, made as searchRoute(2) makes them: its
    // bound has the largest factor, so no later product can overflow (O2).
    // With fewer than two cities its loop is empty; with at most 20, every
    // subscript the plain search makes is in range (O3).
    if (!closeRouteOrPassBound(Int16{2}) || state.cityCount.value < 2) return;
    assert(state.cityCount.value <= MAX_CITIES);

    setUpSearch(tuning, audit);
    const int routeCost = state.routeCost.value;
    Prover prover = proverNow();
    search.settled = search.bestSoFar <= search.sumBounds.settlingCost ||
                     routeCost + completionUpperBound(prover, search.matrix.allButStart, 0, routeCost) <= INT16_HIGHEST;
    expand(0, search.matrix.allButStart, routeCost);
    if (search.settled) {
        // O6: what is left is the cheapest route below the best cost.
        search.bestSoFar = std::min(search.bestSoFar, routeCost + cheapestRoute(search.bestSoFar - routeCost));
    }
    state.bestCost = int16FromChecked(search.bestSoFar);
}

int cheapestRouteOfLoadedProblem(const SearchTuning& tuning) {
    assert(solverState.cityCount.value >= 2 && solverState.cityCount.value <= MAX_CITIES);
    setUpSearch(tuning, nullptr);
    return cheapestRoute(INT16_HIGHEST);
}

SearchCounters lastSearchCounters() {
    SearchCounters counters = search.counters;
    counters.safetyProofsFailed = search.failures.safety;
    counters.lowerBoundsShort = search.failures.lowerBound;
    counters.assignmentsFromNothing = search.assignments.solvesFromNothing;
    counters.assignmentsFromParent = search.assignments.solvesFromParent;
    counters.dearestSolves = search.sumBounds.dearestSolves;
    counters.dearestSkipped = search.sumBounds.dearestSkipped;
    counters.pathSolves = search.sumBounds.pathSolves;
    counters.pathsFromPotentials = search.sumBounds.pathsFromPotentials;
    counters.matchingsMade = search.sumBounds.matchingsMade;
    counters.exactPathSearches = search.sumBounds.exactPathSearches;
    counters.pathsShownExactly = search.sumBounds.pathsShownExactly;
    counters.relaxedProblems += search.sumBounds.exactPaths.relaxedProblems;
    counters.assignmentProblems += search.sumBounds.exactPaths.assignmentProblems;
    return counters;
}
