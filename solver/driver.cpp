/*
 * Runs one solve on the shared solverState: loadProblem opens both files, reads the city count and
 * cost matrix and resets the search state; seedRoute puts city 1 first; findBestRoute searches;
 * writeResult writes bestCost and closes both channels before the process ends with status 0.
 */
#include "solver/driver.h"

#include "runtime/index_check.h"
#include "runtime/text_channel.h"
#include "solver/check_sites.h"
#include "solver/fast_search/fast_route_search.h"
#include "solver/solver_state.h"

SolverState solverState;

namespace {

// Narrows only after the range check, reporting rangeSite for a value outside 16 bits.
Int16 readInt16(CheckSite rangeSite) {
    const std::int32_t value = readInteger(inputChannel);
    checkIndex(value, INT16_LOWEST, INT16_HIGHEST, rangeSite);
    return int16FromChecked(value);
}

}  // namespace

void loadProblem() {
    SolverState& state = solverState;
    bindChannel(inputChannel, "input.txt");
    openForReading(inputChannel);
    checkIo(Site::OPEN_INPUT_IO);
    bindChannel(outputChannel, "output.txt");
    openForWriting(outputChannel);
    checkIo(Site::OPEN_OUTPUT_IO);

    state.cityCount = readInt16(Site::CITY_COUNT_RANGE);
    checkIo(Site::CITY_COUNT_IO);

    // This makes the first nonzero cost read below COST_INFINITY the minimum.
    state.minEdgeCost = COST_INFINITY;
    const int count = state.cityCount.value;
    for (int i = 1; i <= count; ++i) {
        for (int j = 1; j <= count; ++j) {
            const Int16 value = readInt16(Site::COST_VALUE_RANGE);
            // The column is checked before the row, so a 21st city is found
            // at the 21st cost of row 1, after that token was read.
            checkIndex(j, 1, MAX_CITIES, Site::COST_COLUMN_INDEX);
            checkIndex(i, 1, MAX_CITIES, Site::COST_ROW_INDEX);
            // Stored 0-based; the checks above keep both subscripts within the matrix.
            state.cost[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = value;
            checkIo(Site::COST_IO);
            updateMinEdgeCost(value);
        }
    }
    resetSearchState();
}

void resetSearchState() {
    SolverState& state = solverState;
    state.bestCost = COST_INFINITY;
    state.routeCost = Int16{0};
    // Clears all MAX_CITIES flags, not only those of the cities read.
    for (int city = 1; city <= MAX_CITIES; ++city) {
        visitedAt(int16FromChecked(city), Site::CLEAR_VISITED_INDEX) = Int16{0};
    }
}

void seedRoute() {
    routeAt(Int16{1}, Site::SEED_ROUTE_INDEX) = Int16{1};
    visitedAt(Int16{1}, Site::SEED_VISITED_INDEX) = Int16{1};
}

void updateMinEdgeCost(Int16 cost) {
    if (cost.value != 0 && cost < solverState.minEdgeCost) solverState.minEdgeCost = cost;
}

void writeResult() {
    writeInteger(outputChannel, solverState.bestCost.value, 0);
    checkIo(Site::WRITE_RESULT_IO);
    // The input stays open until the result is written; each close has its own site.
    closeChannel(inputChannel);
    checkIo(Site::CLOSE_INPUT_IO);
    closeChannel(outputChannel);
    checkIo(Site::CLOSE_OUTPUT_IO);
}

void runSolver() {
    loadProblem();
    seedRoute();
    findBestRoute();
    writeResult();
    terminate(0);
}
