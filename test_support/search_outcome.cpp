#include "test_support/search_outcome.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "runtime/run_error.h"
#include "solver/fast_search/fast_route_search.h"
#include "solver/route_search.h"
#include "solver/solver_state.h"

namespace {

struct RunEnded {
    RunEnd end;
};

void throwRunEnd(const RunEnd& end) {
    throw RunEnded{end};
}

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
            if (value.value != 0 && value < state.minEdgeCost) state.minEdgeCost = value;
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
    const RunEndHandler previous = setRunEndHandler(throwRunEnd);
    SearchOutcome outcome{};
    try {
        if (kind == SearchKind::plain) {
            searchRoute(Int16{2});
        } else {
            findBestRoute(tuning);
        }
        outcome.bestCost = solverState.bestCost.value;
    } catch (const RunEnded& ended) {
        outcome.errorCode = ended.end.code;
        outcome.site = ended.end.site;
    }
    setRunEndHandler(previous);
    return outcome;
}

std::span<const NamedTuning> tuningsToCompare() {
    // A count that no search reaches, in a long of 32 bits (Windows) or 64.
    constexpr long NEVER = std::numeric_limits<long>::max();
    static constexpr NamedTuning TUNINGS[] = {
        {"default", SearchTuning{}},
        {"assignment bounds only", SearchTuning{0, NEVER, NEVER}},
        {"tables built mid-search", SearchTuning{0, 3, 5}},
    };
    return TUNINGS;
}
