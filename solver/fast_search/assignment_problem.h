// The square assignment problem and its solver, shared by the bounds below
// a node and the branch and bound on whole routes: pair each row with a
// distinct column at the least total cost.
//
// Shortest augmenting paths with potentials: the potentials keep every
// reduced cost non-negative, so a problem whose pairings only grow dearer,
// or that loses rows and columns, keeps a dual solution, and one row left
// unpaired is placed again in O(k^2). Cost: O(k^3) from nothing.
#pragma once

#include <cstdint>

#include "solver/city_set.h"

// A square assignment problem with `order` rows and columns, 1-based as the
// shortest augmenting path method is usually written: row 0 and column 0
// are its sentinels. Solving leaves the optimal pairing in rowOfColumn and
// a dual solution in the potentials, whose sum is the optimal cost.
struct AssignmentProblem {
    int order;
    int pairCost[MAX_CITIES + 1][MAX_CITIES + 1];
    std::int64_t rowPotential[MAX_CITIES + 1];
    std::int64_t columnPotential[MAX_CITIES + 1];
    int rowOfColumn[MAX_CITIES + 1];
};

// Places `row`, unpaired, by a shortest augmenting path over the reduced
// costs; the rows placed before stay optimally paired. Every pairing must
// cost 0..FORBIDDEN_PAIRING and the potentials must keep every reduced cost
// non-negative.
void placeRow(AssignmentProblem& problem, int row);

// Places every row left unpaired, each along a shortest augmenting path:
// the problem is then solved, as by solveAssignment.
void placeUnpairedRows(AssignmentProblem& problem);

// The cost of the problem's pairing, every row paired.
int pairedCost(const AssignmentProblem& problem);

// Solves the problem from nothing (order 1..MAX_CITIES); its optimal cost.
int solveAssignment(AssignmentProblem& problem);
