#include "test_support/search_outcome.h"

#include <algorithm>
#include <stdexcept>

#include "solver/driver.h"
#include "solver/fast_search/cheapest_route.h"
#include "solver/fast_search/fast_route_search.h"
#include "solver/fast_search/fast_search.h"
#include "solver/route_search.h"
#include "solver/solver_state.h"
#include "test_support/run_end_trap.h"

namespace {

void loadIntoState(const Problem& problem) {
    SolverState& state = solverState;
    state = SolverState{};
    state.cityCount = Int16{problem.cityCount};
    state.minEdgeCost = COST_INFINITY;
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
    state.bestCost = COST_INFINITY;
    state.route[0] = Int16{1};
    state.visited[0] = Int16{1};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SearchOutcome& outcome) {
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
    if (end) return SearchOutcome{end->code, end->site, 0};
    return SearchOutcome{0, CheckSite{}, solverState.bestCost.value};
}

SearchOutcome settledStageInProcess(const Problem& problem, const SearchTuning& tuning) {
    static FastSearch search;
    loadIntoState(problem);
    copyRouteMatrixFromState(search.matrix);
    search.tuning = tuning;
    search.tables.built = false;
    const int cheapest = cheapestRouteBelow(search, COST_INFINITY.value);
    return SearchOutcome{0, CheckSite{}, static_cast<std::int16_t>(cheapest)};
}

std::span<const NamedTuning> tuningsToCompare() {
    static constexpr NamedTuning TUNINGS[] = {
        {"default", SearchTuning{}},
        {"assignment and Lagrangian bounds only", SearchTuning{0, 1L << 40, 1L << 40, true, 20}},
        {"Lagrangian bounds from no route", SearchTuning{0, 1L << 40, 1L << 40, false, 0}},
        {"tables built mid-search", SearchTuning{0, 3, 5, true, 2}},
    };
    return TUNINGS;
}
