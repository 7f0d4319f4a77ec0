/*
 * Runs the plain or the fast route search in-process on the shared global solverState. Each entry
 * point first loads the problem as the program would, then runs the search under runUntilEnd and
 * reads the outcome from the state or from the trapped end. In an audit, the fast search hands
 * each subtree it skips to walkPassedOverSubtree. That function reruns the plain search there on
 * the live state and tallies the result through the file-level auditFindings pointer. Because
 * everything shares one global state, calls must not overlap.
 */
#include "test_support/search_outcome.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "solver/driver.h"
#include "solver/fast_search/fast_route_search.h"
#include "solver/route_search.h"
#include "solver/solver_state.h"
#include "test_support/run_end_trap.h"

namespace {

// The solver state as the program leaves it after reading `problem` and
// seeding the route.
void loadIntoState(const Problem& problem) {
    SolverState& state = solverState;
    // Resetting the whole record first means nothing from an earlier problem survives in the
    // state.
    state = SolverState{};
    state.cityCount = Int16{problem.cityCount};
    state.minEdgeCost = COST_INFINITY;
    // A negative city count is treated as zero cities, which then requires an empty cost list.
    // More than MAX_CITIES, or a size other than n*n, throws before the fixed-size cost array is
    // written.
    const int n = std::max<int>(problem.cityCount, 0);
    if (n > MAX_CITIES || problem.costs.size() != static_cast<std::size_t>(n * n)) {
        throw std::invalid_argument("problem does not fit the solver state");
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Int16 value{problem.costs[static_cast<std::size_t>(i * n + j)]};
            state.cost[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = value;
            updateMinEdgeCost(value);
        }
    }
    resetSearchState();
    seedRoute();
}

// The callback receives only the subtree, so the findings reach it through this pointer, which
// solveAudited sets around its search.
AuditFindings* auditFindings = nullptr;

const char* reasonText(PassedOverSubtree::Reason reason) {
    switch (reason) {
        case PassedOverSubtree::Reason::provenInert: return "proven inert";
        case PassedOverSubtree::Reason::rememberedInert: return "remembered as inert";
        case PassedOverSubtree::Reason::settled: return "settled";
        case PassedOverSubtree::Reason::settledBelow: return "settled below";
    }
    // Reached only for a value outside the four named reasons.
    return "?";
}

// Walks the subtree with the plain search from the node's state: the
// route's last city at the position before the one to fill (the plain
// search reads no other position below it), the visited cities, the route
// cost and bestCost. The state record is restored afterwards.
void walkPassedOverSubtree(const PassedOverSubtree& subtree) {
    SolverState& state = solverState;
    // The whole state is copied so that every write of the plain search can be undone at the end.
    const SolverState saved = state;
    for (int city = 0; city < MAX_CITIES; ++city) {
        // Bit k of the visited mask becomes visited[k] as 0 or 1; a mask of 0b101 marks cities 0
        // and 2 as visited.
        state.visited[static_cast<std::size_t>(city)] = int16FromChecked((subtree.visited >> city) & 1u);
    }
    state.route[0] = Int16{1};
    // route holds 1-based city numbers. With position 5 and last 3 (0-based), 4 is written into
    // route[3].
    state.route[static_cast<std::size_t>(subtree.position - 2)] = int16FromChecked(subtree.last + 1);
    state.routeCost = int16FromChecked(subtree.routeCost);
    state.bestCost = int16FromChecked(subtree.bestCost);
    const std::optional<RunEnd> end = runUntilEnd([&] { searchRoute(int16FromChecked(subtree.position)); });
    // A settled search leaves its routes for later; a subtree settled below
    // is left with what the cheapest-route search found; any other with the
    // best cost as it was.
    const bool bestAsFound =
        subtree.reason == PassedOverSubtree::Reason::settled || state.bestCost.value == subtree.bestCostAfter;
    const bool sound = !end && bestAsFound;
    ++auditFindings->passedOver;
    ++auditFindings->passedOverFor[static_cast<std::size_t>(subtree.reason)];
    // The post-increment tests the count before this finding, so only the first unsound pass-over
    // writes firstUnsound and later ones are only counted.
    if (!sound && auditFindings->unsound++ == 0) {
        std::ostringstream text;
        text << reasonText(subtree.reason) << ": position " << subtree.position << ", last city " << subtree.last + 1
             << ", route cost " << subtree.routeCost << ", bestCost " << subtree.bestCost << "; the plain search ";
        if (end) {
            text << "ended with error " << end->code << " at " << end->site.segment << ':' << end->site.offset;
        } else {
            text << "left bestCost at " << state.bestCost.value << ", not " << subtree.bestCostAfter;
        }
        auditFindings->firstUnsound = text.str();
    }
    // This also runs when the plain search ended with a run error, because runUntilEnd has caught
    // that end.
    state = saved;
}

// What the solver state says of a search that ended as `end` says.
SearchOutcome outcomeOf(const std::optional<RunEnd>& end) {
    // On an error, bestCost is reported as 0, so two outcomes with the same error and site compare
    // equal whatever the state held.
    if (end) return SearchOutcome{end->code, end->site, 0};
    return SearchOutcome{0, CheckSite{}, solverState.bestCost.value};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SearchOutcome& outcome) {
    // A finished search prints its result; a failed one prints the error code and the
    // segment:offset of its check.
    if (outcome.errorCode == 0) return out << "result " << outcome.bestCost;
    return out << "error " << outcome.errorCode << " at " << outcome.site.segment << ':' << outcome.site.offset;
}

SearchOutcome solveInProcess(const Problem& problem, SearchKind kind, const SearchTuning& tuning) {
    loadIntoState(problem);
    const std::optional<RunEnd> end = runUntilEnd([kind, &tuning] {
        if (kind == SearchKind::plain) {
            searchRoute(Int16{2});
        } else {
            findBestRoute(tuning);
        }
    });
    return outcomeOf(end);
}

SearchOutcome solveAudited(const Problem& problem, const SearchTuning& tuning, AuditFindings& findings) {
    loadIntoState(problem);
    auditFindings = &findings;
    const std::optional<RunEnd> end = runUntilEnd([&tuning] { findBestRoute(tuning, walkPassedOverSubtree); });
    auditFindings = nullptr;
    return outcomeOf(end);
}

SearchOutcome settledStageInProcess(const Problem& problem, const SearchTuning& tuning) {
    loadIntoState(problem);
    // No trap is set here, so the error code is always 0 and the returned cheapest value is
    // narrowed to int16.
    const int cheapest = cheapestRouteOfLoadedProblem(tuning);
    return SearchOutcome{0, CheckSite{}, static_cast<std::int16_t>(cheapest)};
}

std::span<const NamedTuning> tuningsToCompare() {
    // A function-local constexpr array, so the returned span points at storage that lives for the
    // whole program.
    static constexpr NamedTuning TUNINGS[] = {
        {"default", PROGRAM_TUNING},
        {"assignment and Lagrangian bounds only", WITHOUT_TABLES},
        {"Lagrangian bounds from no route",
         {
             .eagerTableCities = 0,
             .tablesAfterShare = NEVER,
             .tablesAfterShareWithoutRoutes = NEVER,
             .settleWorkWeight = 1.0,
             .bitsAfterShare = NEVER,
             .startFromLocalSearch = false,
             .localSearchKicks = 0,
             .closeLimitShare = NEVER,
             .exactPathProblems = 0,
             .pathProofsShare = NEVER,
             .assignmentSearchShare = 0.0,
             .reachedRowsShare = 0.0,
         }},
        {"tables built mid-search",
         {
             .eagerTableCities = 0,
             .tablesAfterShare = 0.001,
             .tablesAfterShareWithoutRoutes = 0.001,
             .settleWorkWeight = 1.0,
             .bitsAfterShare = 0.001,
             .startFromLocalSearch = true,
             .localSearchKicks = 2,
             .closeLimitShare = 0.5,
             .exactPathProblems = 3,
             .pathProofsShare = 0.001,
             .assignmentSearchShare = 0.001,
             .reachedRowsShare = 1.0,
         }},
    };
    return TUNINGS;
}
