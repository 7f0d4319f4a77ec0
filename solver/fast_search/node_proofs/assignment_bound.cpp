#include "solver/fast_search/node_proofs/assignment_bound.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>

namespace {

// The cities of `set` in increasing order into cities[1], cities[2], ...,
// as the 1-based rows and columns of an assignment problem; their number.
int listCities(CitySet set, int* cities) {
    int count = 0;
    for (const int city : citiesOf(set)) cities[++count] = city;
    return count;
}

// Copies `from` less some of its rows and columns into `to`, of `order`
// rows: to's row r is from's row keptRow[r], its column c from's column
// keptColumn[c]. Leaving out rows and columns keeps the potentials valid
// (O8), and the pairs between kept rows and columns stay optimal for the
// rows they hold; a row whose column went is left unpaired.
void copyReduced(const AssignmentProblem& from, const int* keptRow, const int* keptColumn, int order,
                 AssignmentProblem& to) {
    int rowInTo[MAX_CITIES + 1] = {};
    to.order = order;
    for (int row = 1; row <= order; ++row) {
        rowInTo[keptRow[row]] = row;
        to.rowPotential[row] = from.rowPotential[keptRow[row]];
        for (int column = 1; column <= order; ++column) {
            to.pairCost[row][column] = from.pairCost[keptRow[row]][keptColumn[column]];
        }
    }
    for (int column = 1; column <= order; ++column) {
        to.columnPotential[column] = from.columnPotential[keptColumn[column]];
        to.rowOfColumn[column] = rowInTo[from.rowOfColumn[keptColumn[column]]];
    }
}

// The optimal cost of a solved problem: the sum of its potentials.
std::int64_t potentialSum(const AssignmentProblem& problem) {
    std::int64_t total = 0;
    for (int i = 1; i <= problem.order; ++i) total += problem.rowPotential[i] + problem.columnPotential[i];
    return total;
}

// A lower bound on the problem less some rows and columns: the potentials
// of the rest, which still hold there (O8).
std::int64_t potentialSumLess(const AssignmentProblem& problem, std::initializer_list<int> rows,
                              std::initializer_list<int> columns) {
    std::int64_t rest = potentialSum(problem);
    for (const int row : rows) rest -= problem.rowPotential[row];
    for (const int column : columns) rest -= problem.columnPotential[column];
    return rest;
}

// A path problem's bound: NO_PATH where it needs a missing leg.
int pathFigure(std::int64_t cost) {
    return cost >= NO_PATH ? NO_PATH : static_cast<int>(cost);
}

// A cost of the completion problem, whose return column is shifted by
// `shift`, as a bound: NO_PATH where it needs a missing leg.
int completionFigure(std::int64_t shiftedCost, int shift) {
    return shiftedCost >= NO_PATH ? NO_PATH : static_cast<int>(shiftedCost) + shift;
}

// The shift of the return column that makes every closing leg of the rows
// but the first non-negative.
int returnShift(const RouteMatrix& matrix, const int* rowCity, int k) {
    int shift = 0;
    for (int row = 2; row <= k; ++row) shift = std::min(shift, matrix.closingLeg[rowCity[row]]);
    return shift;
}

}  // namespace

int completionBound(const RouteMatrix& matrix, CitySet unvisited, int last) {
    if (unvisited == 0) {
        const int leg = matrix.closingLeg[last];
        return leg != NO_LEG ? leg : NO_PATH;
    }
    NodeAssignment node;
    solveNodeAssignment(matrix, unvisited, last, node);
    return completionBoundOf(node);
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
    return pathFigure(solveAssignment(problem));
}

int completionSumWeight(const RouteMatrix& matrix, int from, bool closingCounts, int to) {
    const int step = std::max(matrix.minEdgeCost, 0);
    if (to >= 0) return std::max(matrix.innerLeg[from][to], step);
    return std::max(closingCounts ? matrix.closingLeg[from] : 0, step);
}

int largestCompletionSumBound(const RouteMatrix& matrix, CitySet unvisited, int last, bool closes) {
    // Rows: the last city, then the unvisited ones. Columns: the unvisited
    // cities, then the return to city 1. The dearest assignment is the
    // cheapest one of (ceiling - weight); every partial completion is part
    // of an assignment no dearer (O8).
    int cities[MAX_CITIES + 1];
    const int k = listCities(unvisited, cities) + 1;
    constexpr int CEILING = 1 << 16;
    AssignmentProblem problem;
    problem.order = k;
    for (int row = 1; row <= k; ++row) {
        const int from = row == 1 ? last : cities[row - 1];
        for (int column = 1; column <= k; ++column) {
            const int to = column == k ? -1 : cities[column];
            problem.pairCost[row][column] = CEILING - completionSumWeight(matrix, from, closes && row > 1, to);
        }
    }
    return k * CEILING - solveAssignment(problem);
}

void solveNodeAssignment(const RouteMatrix& matrix, CitySet unvisited, int last, NodeAssignment& node) {
    assert(unvisited != 0);
    node.unvisited = unvisited;
    node.last = last;
    int cities[MAX_CITIES + 1];
    const int k = listCities(unvisited, cities) + 1;
    std::fill_n(node.rowOf, MAX_CITIES, 0);
    std::fill_n(node.columnOf, MAX_CITIES, 0);
    node.rowCity[1] = last;
    node.rowOf[last] = 1;
    for (int i = 1; i < k; ++i) {
        node.rowCity[i + 1] = cities[i];
        node.rowOf[cities[i]] = i + 1;
        node.columnCity[i] = cities[i];
        node.columnOf[cities[i]] = i;
    }
    node.columnCity[k] = -1;
    // Every assignment uses one pairing of the return column, so the whole
    // column may be shifted to make negative closing legs non-negative (O8).
    node.shift = returnShift(matrix, node.rowCity, k);
    AssignmentProblem& problem = node.problem;
    problem.order = k;
    for (int row = 1; row <= k; ++row) {
        const int from = node.rowCity[row];
        for (int column = 1; column < k; ++column) {
            const int leg = matrix.innerLeg[from][cities[column]];
            problem.pairCost[row][column] = leg > 0 ? leg : FORBIDDEN_PAIRING;
        }
        const int closing = row == 1 ? NO_LEG : matrix.closingLeg[from];
        problem.pairCost[row][k] = closing != NO_LEG ? closing - node.shift : FORBIDDEN_PAIRING;
    }
    solveAssignment(problem);
}

void solveChildAssignment(const NodeAssignment& parent, int city, NodeAssignment& child) {
    const AssignmentProblem& from = parent.problem;
    const int k = from.order;
    const int cityRow = parent.rowOf[city];
    const int cityColumn = parent.columnOf[city];
    assert(k >= 3 && cityRow >= 2 && cityColumn >= 1);
    child.unvisited = parent.unvisited & ~cityBit(city);
    child.last = city;
    child.shift = parent.shift;
    std::fill_n(child.rowOf, MAX_CITIES, 0);
    std::fill_n(child.columnOf, MAX_CITIES, 0);
    // The child's rows: city's first, then the parent's other rows but its
    // first; its columns: the parent's but city's.
    int parentRow[MAX_CITIES + 1] = {};
    int parentColumn[MAX_CITIES + 1] = {};
    parentRow[1] = cityRow;
    int rows = 1;
    for (int row = 2; row <= k; ++row) {
        if (row != cityRow) parentRow[++rows] = row;
    }
    int columns = 0;
    for (int column = 1; column <= k; ++column) {
        if (column != cityColumn) parentColumn[++columns] = column;
    }
    const int order = k - 1;
    AssignmentProblem& problem = child.problem;
    copyReduced(from, parentRow, parentColumn, order, problem);
    for (int row = 1; row <= order; ++row) {
        child.rowCity[row] = parent.rowCity[parentRow[row]];
        child.rowOf[child.rowCity[row]] = row;
    }
    for (int column = 1; column <= order; ++column) {
        child.columnCity[column] = parent.columnCity[parentColumn[column]];
        if (child.columnCity[column] >= 0) child.columnOf[child.columnCity[column]] = column;
    }
    // The last city may not close the route while cities are left: its
    // return pairing is now forbidden, dearer than it was, so every
    // potential still holds, but the pairing is no longer tight.
    problem.pairCost[1][order] = FORBIDDEN_PAIRING;
    if (problem.rowOfColumn[order] == 1) problem.rowOfColumn[order] = 0;
    placeUnpairedRows(problem);
}

int completionBoundOf(const NodeAssignment& node) {
    return completionFigure(potentialSum(node.problem), node.shift);
}

int childCompletionLowerBound(const NodeAssignment& parent, int city) {
    return completionFigure(potentialSumLess(parent.problem, {1}, {parent.columnOf[city]}), parent.shift);
}

int pathLowerBound(const NodeAssignment& node, int p, int y) {
    const int returnColumn = node.problem.order;
    return pathFigure(potentialSumLess(node.problem, {node.rowOf[p], node.rowOf[y]}, {node.columnOf[y], returnColumn}));
}

int childPathLowerBound(const NodeAssignment& parent, int city, int p, int y) {
    const int returnColumn = parent.problem.order;
    return pathFigure(potentialSumLess(parent.problem, {1, parent.rowOf[p], parent.rowOf[y]},
                                       {parent.columnOf[city], parent.columnOf[y], returnColumn}));
}

int pathBoundOf(const NodeAssignment& node, int p, int y) {
    const AssignmentProblem& from = node.problem;
    const int k = from.order;
    assert(k >= 3 && node.rowOf[p] >= 2 && node.rowOf[y] >= 2 && p != y);
    // The path's rows: the node's but p's and y's; its columns: the node's
    // but y's and the return, the last.
    int keptRow[MAX_CITIES + 1] = {};
    int keptColumn[MAX_CITIES + 1] = {};
    int rows = 0;
    for (int row = 1; row <= k; ++row) {
        if (row != node.rowOf[p] && row != node.rowOf[y]) keptRow[++rows] = row;
    }
    int columns = 0;
    for (int column = 1; column < k; ++column) {
        if (column != node.columnOf[y]) keptColumn[++columns] = column;
    }
    AssignmentProblem problem;
    copyReduced(from, keptRow, keptColumn, k - 2, problem);
    placeUnpairedRows(problem);
    return pathFigure(pairedCost(problem));
}

void forgetKeptAssignments(KeptAssignments& kept) {
    // No node has an empty set of unvisited cities here: none matches.
    for (NodeAssignment& node : kept.byUnvisitedCount) node.unvisited = 0;
    kept.solvesFromNothing = 0;
    kept.solvesFromParent = 0;
    kept.work = 0;
}

namespace {

// The kept assignment of the node (last, unvisited), if it is kept.
const NodeAssignment* keptAssignment(const KeptAssignments& kept, int last, CitySet unvisited) {
    assert(unvisited != 0);
    const NodeAssignment& node = kept.byUnvisitedCount[citiesIn(unvisited)];
    return node.unvisited == unvisited && node.last == last ? &node : nullptr;
}

}  // namespace

const NodeAssignment* keptParentAssignment(const KeptAssignments& kept, int last, CitySet unvisited) {
    const int count = citiesIn(unvisited) + 1;
    if (last == 0 || count >= MAX_CITIES) return nullptr;
    const NodeAssignment& parent = kept.byUnvisitedCount[count];
    return parent.unvisited == (unvisited | cityBit(last)) ? &parent : nullptr;
}

const NodeAssignment& assignmentOf(KeptAssignments& kept, const RouteMatrix& matrix, int last, CitySet unvisited) {
    if (const NodeAssignment* node = keptAssignment(kept, last, unvisited)) return *node;
    const int count = citiesIn(unvisited);
    NodeAssignment& node = kept.byUnvisitedCount[count];
    const CitySet above = unvisited | cityBit(last);
    const NodeAssignment& parent = kept.byUnvisitedCount[count + 1 < MAX_CITIES ? count + 1 : count];
    if (last != 0 && count + 1 < MAX_CITIES && parent.unvisited == above) {
        solveChildAssignment(parent, last, node);
        ++kept.solvesFromParent;
        kept.work += assignmentFromSolvedWork(count + 1);
    } else {
        solveNodeAssignment(matrix, unvisited, last, node);
        ++kept.solvesFromNothing;
        kept.work += assignmentWork(count + 1);
    }
    return node;
}
