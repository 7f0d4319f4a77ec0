#include "solver/fast_search/node_proofs/assignment_bound.h"

#include <algorithm>
#include <cassert>

namespace {

// A square assignment problem with `order` rows and columns, 1-based as the
// shortest augmenting path method is usually written: row 0 and column 0
// are its sentinels. Solving leaves the optimal pairing in rowOfColumn and
// the dual solution in the potentials.
struct AssignmentProblem {
    int order;
    int pairCost[MAX_CITIES + 1][MAX_CITIES + 1];
    int rowPotential[MAX_CITIES + 1];
    int columnPotential[MAX_CITIES + 1];
    int rowOfColumn[MAX_CITIES + 1];
};

// The cities of `set` in increasing order into cities[1], cities[2], ...,
// as the 1-based rows and columns of an assignment problem; their number.
int listCities(CitySet set, int* cities) {
    int count = 0;
    for (const int city : citiesOf(set)) cities[++count] = city;
    return count;
}

// Every pairing must cost 0..FORBIDDEN_PAIRING: the headroom of UNREACHED
// rests on it.
int solveAssignment(AssignmentProblem& problem) {
    const int k = problem.order;
    assert(k >= 1 && k <= MAX_CITIES + 1);
    auto& pairCost = problem.pairCost;
    auto& rowPotential = problem.rowPotential;
    auto& columnPotential = problem.columnPotential;
    auto& rowOfColumn = problem.rowOfColumn;
    int previousColumn[MAX_CITIES + 1];
    int slack[MAX_CITIES + 1];
    bool columnDone[MAX_CITIES + 1];
    std::fill_n(rowPotential, k + 1, 0);
    std::fill_n(columnPotential, k + 1, 0);
    std::fill_n(rowOfColumn, k + 1, 0);
    for (int row = 1; row <= k; ++row) {
        rowOfColumn[0] = row;
        int column = 0;
        std::fill_n(slack, k + 1, UNREACHED);
        std::fill_n(columnDone, k + 1, false);
        do {
            columnDone[column] = true;
            const int fromRow = rowOfColumn[column];
            int delta = UNREACHED;
            int nextColumn = 0;
            for (int j = 1; j <= k; ++j) {
                if (columnDone[j]) continue;
                const int reduced = pairCost[fromRow][j] - rowPotential[fromRow] - columnPotential[j];
                if (reduced < slack[j]) {
                    slack[j] = reduced;
                    previousColumn[j] = column;
                }
                if (slack[j] < delta) {
                    delta = slack[j];
                    nextColumn = j;
                }
            }
            assert(delta < UNREACHED);
            for (int j = 0; j <= k; ++j) {
                if (columnDone[j]) {
                    rowPotential[rowOfColumn[j]] += delta;
                    columnPotential[j] -= delta;
                } else {
                    slack[j] -= delta;
                }
            }
            column = nextColumn;
        } while (rowOfColumn[column] != 0);
        do {
            const int before = previousColumn[column];
            rowOfColumn[column] = rowOfColumn[before];
            column = before;
        } while (column != 0);
    }
    int total = 0;
    for (int j = 1; j <= k; ++j) total += pairCost[rowOfColumn[j]][j];
    return total;
}

}  // namespace

int completionBound(const RouteMatrix& matrix, CitySet unvisited, int last) {
    if (unvisited == 0) {
        const int leg = matrix.closingLeg[last];
        return leg != NO_LEG ? leg : NO_PATH;
    }
    // Rows: the last city, then the unvisited ones. Columns: the unvisited
    // cities, then the return to city 1.
    int cities[MAX_CITIES + 1];
    const int k = listCities(unvisited, cities) + 1;
    AssignmentProblem problem;
    problem.order = k;
    // Every assignment uses one pairing of the return column, so the whole
    // column may be shifted to make negative closing legs non-negative (O8).
    int closingShift = 0;
    for (int row = 2; row <= k; ++row) closingShift = std::min(closingShift, matrix.closingLeg[cities[row - 1]]);
    for (int row = 1; row <= k; ++row) {
        const int from = row == 1 ? last : cities[row - 1];
        for (int column = 1; column < k; ++column) {
            const int leg = matrix.innerLeg[from][cities[column]];
            problem.pairCost[row][column] = leg > 0 ? leg : FORBIDDEN_PAIRING;
        }
        const int closing = row == 1 ? 0 : matrix.closingLeg[from];
        problem.pairCost[row][k] = closing != NO_LEG ? closing - closingShift : FORBIDDEN_PAIRING;
    }
    const int shiftedCost = solveAssignment(problem);
    return shiftedCost >= NO_PATH ? NO_PATH : shiftedCost + closingShift;
}

int pathBound(const RouteMatrix& matrix, int from, CitySet through, int to) {
    // Rows: `from`, then the cities passed through. Columns: the cities
    // passed through, then `to`. Every such path is one assignment (O8).
    int cities[MAX_CITIES + 1];
    const int k = listCities(through, cities) + 1;
    AssignmentProblem problem;
    problem.order = k;
    for (int row = 1; row <= k; ++row) {
        const int rowCity = row == 1 ? from : cities[row - 1];
        for (int column = 1; column <= k; ++column) {
            const int leg = matrix.innerLeg[rowCity][column == k ? to : cities[column]];
            problem.pairCost[row][column] = leg > 0 ? leg : FORBIDDEN_PAIRING;
        }
    }
    return std::min(solveAssignment(problem), NO_PATH);
}

int largestCompletionSumBound(const RouteMatrix& matrix, CitySet unvisited, int last) {
    // Rows: the last city, then the unvisited ones. Columns: the unvisited
    // cities, then the return to city 1. The dearest assignment is the
    // cheapest one of (ceiling - weight); every partial completion is part
    // of an assignment no dearer (O8).
    int cities[MAX_CITIES + 1];
    const int k = listCities(unvisited, cities) + 1;
    const int step = std::max(matrix.minEdgeCost, 0);
    constexpr int CEILING = 1 << 16;
    AssignmentProblem problem;
    problem.order = k;
    for (int row = 1; row <= k; ++row) {
        const int from = row == 1 ? last : cities[row - 1];
        for (int column = 1; column < k; ++column) {
            problem.pairCost[row][column] = CEILING - std::max(matrix.innerLeg[from][cities[column]], step);
        }
        const int closing = row == 1 ? 0 : matrix.closingLeg[from];
        problem.pairCost[row][k] = CEILING - std::max(closing, step);
    }
    return k * CEILING - solveAssignment(problem);
}
