#include "solver/fast_search/assignment_problem.h"

#include <algorithm>
#include <cassert>

#include "solver/fast_search/sentinels.h"

// The search grows a set of columns whose distance is settled, each step by
// the nearest column, as Dijkstra's method does; the potentials move by each
// step's distance only once the path is found: a column settled when the
// distance so far was `settledAt` moves by what was added after.
void placeRow(AssignmentProblem& problem, int row) {
    const int k = problem.order;
    auto& pairCost = problem.pairCost;
    auto& rowPotential = problem.rowPotential;
    auto& columnPotential = problem.columnPotential;
    auto& rowOfColumn = problem.rowOfColumn;
    int previousColumn[MAX_CITIES + 1];
    // A column's slack plus the distance when it was last lowered: the
    // slack itself falls by every later step.
    std::int64_t reach[MAX_CITIES + 1];
    std::int64_t settledAt[MAX_CITIES + 1];
    bool columnDone[MAX_CITIES + 1];
    std::fill_n(reach, k + 1, UNREACHED);
    std::fill_n(columnDone, k + 1, false);
    rowOfColumn[0] = row;
    columnPotential[0] = 0;
    std::int64_t distance = 0;
    int column = 0;
    do {
        columnDone[column] = true;
        settledAt[column] = distance;
        const int fromRow = rowOfColumn[column];
        const std::int64_t base = distance - rowPotential[fromRow];
        std::int64_t nearest = UNREACHED;
        int nextColumn = 0;
        for (int j = 1; j <= k; ++j) {
            if (columnDone[j]) continue;
            const std::int64_t reached = pairCost[fromRow][j] - columnPotential[j] + base;
            if (reached < reach[j]) {
                reach[j] = reached;
                previousColumn[j] = column;
            }
            if (reach[j] < nearest) {
                nearest = reach[j];
                nextColumn = j;
            }
        }
        assert(nearest < UNREACHED);
        distance = nearest;
        column = nextColumn;
    } while (rowOfColumn[column] != 0);
    for (int j = 0; j <= k; ++j) {
        if (!columnDone[j]) continue;
        const std::int64_t moved = distance - settledAt[j];
        rowPotential[rowOfColumn[j]] += moved;
        columnPotential[j] -= moved;
    }
    do {
        const int before = previousColumn[column];
        rowOfColumn[column] = rowOfColumn[before];
        column = before;
    } while (column != 0);
}

void placeUnpairedRows(AssignmentProblem& problem) {
    bool paired[MAX_CITIES + 1] = {};
    for (int column = 1; column <= problem.order; ++column) paired[problem.rowOfColumn[column]] = true;
    for (int row = 1; row <= problem.order; ++row) {
        if (!paired[row]) placeRow(problem, row);
    }
}

int pairedCost(const AssignmentProblem& problem) {
    int total = 0;
    for (int j = 1; j <= problem.order; ++j) total += problem.pairCost[problem.rowOfColumn[j]][j];
    return total;
}

int solveAssignment(AssignmentProblem& problem) {
    const int k = problem.order;
    assert(k >= 1 && k <= MAX_CITIES);
    std::fill_n(problem.rowPotential, k + 1, 0);
    std::fill_n(problem.columnPotential, k + 1, 0);
    std::fill_n(problem.rowOfColumn, k + 1, 0);
    for (int row = 1; row <= k; ++row) placeRow(problem, row);
    return pairedCost(problem);
}
