// Lower bounds from the assignment relaxation: every path is an assignment
// of each of its cities but the last to the city it goes on to, so the
// cheapest assignment bounds the cheapest path.
//
// Completing a partial route: the last city and every unvisited city each
// leave once, into a distinct unvisited city or (one of them) back to city
// 1.
//
// Upper bounds the same way: the dearest assignment bounds every path.
//
// Obligation O8 of soundness.md says why each is a bound. Cost: O(k^3) for
// k cities to pass, solved from nothing; a node's completion problem kept
// solved (NodeAssignment) bounds the problems just below it in O(1) from its
// potentials, and solves them exactly with an augmenting path or two,
// O(k^2) each.
#pragma once

#include <cstdint>

#include "solver/fast_search/assignment_problem.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/work_estimates.h"

// A lower bound on the cost of the legs that complete a route from `last`
// through every city of `unvisited` back to city 1, or NO_PATH when there
// is none.
int completionBound(const RouteMatrix& matrix, CitySet unvisited, int last);

// A lower bound on the cost of a path of inner legs from `from` to `to`
// through every city of `through` (which holds neither), or NO_PATH when
// there is none: each city but `to` leaves once, into a distinct city of
// `through` or into `to`.
int pathBound(const RouteMatrix& matrix, int from, CitySet through, int to);

// An upper bound on how far any sum the route search forms below a node
// (last, unvisited), whose bound has passed, can exceed the node's route
// cost: the dearest assignment of the last city and every unvisited city
// to a distinct successor among the unvisited cities and city 1, where a
// pairing weighs its leg, but at least max(m, 0) (which covers the bound's
// term for each city still to place), and the return weighs the closing
// leg where `closes` (no route can be completed below the node otherwise),
// but at least max(m, 0). Every partial completion is part of such an
// assignment, and every weight is non-negative.
int largestCompletionSumBound(const RouteMatrix& matrix, CitySet unvisited, int last, bool closes);

// The weight of that problem's pairing of the row from `from` into `to`
// (-1 for the return), where the return counts the closing leg only if
// `closingCounts` (for a row other than the last city's, below a node where
// a route can be completed): any one assignment with these weights weighs
// at most the dearest, so where a route cost plus it passes 32767, so does
// the route cost plus largestCompletionSumBound, whose solve is then no
// use.
int completionSumWeight(const RouteMatrix& matrix, int from, bool closingCounts, int to);

// The completion problem of a node (last, unvisited), with unvisited not
// empty, solved and kept: rows are its last city then its unvisited cities
// in order, columns its unvisited cities then the return to city 1.
struct NodeAssignment {
    CitySet unvisited;
    int last;
    // The return column holds each closing leg less `shift`, so that no
    // pairing is negative; every assignment uses it once.
    int shift;
    int rowCity[MAX_CITIES + 1];
    int columnCity[MAX_CITIES + 1];
    // The row and the column of each city (0 where it has none).
    int rowOf[MAX_CITIES];
    int columnOf[MAX_CITIES];
    AssignmentProblem problem;
};

// Solves the completion problem of (last, unvisited) from nothing.
void solveNodeAssignment(const RouteMatrix& matrix, CitySet unvisited, int last, NodeAssignment& node);

// Solves the completion problem of the child (city, parent's unvisited less
// city) of the node `parent` (which must leave at least one city after
// city) from the parent's solution: the parent's less its first row and
// city's column, with one pairing dearer, whose potentials still hold.
void solveChildAssignment(const NodeAssignment& parent, int city, NodeAssignment& child);

// completionBound of the node, from its solution.
int completionBoundOf(const NodeAssignment& node);

// A lower bound on completionBound of the child (city, ...) of `parent`,
// from the parent's potentials alone (O8).
int childCompletionLowerBound(const NodeAssignment& parent, int city);

// A lower bound on pathBound(matrix, node.last, node.unvisited less p and y,
// p), from the node's potentials alone: that problem is the node's less the
// rows of p and y and the columns of y and the return (O8).
int pathLowerBound(const NodeAssignment& node, int p, int y);

// The same bound for the child (city, ...) of `parent`, from the parent's
// potentials alone: that problem is the parent's less the rows of its last
// city, p and y, and the columns of city, y and the return (O8).
int childPathLowerBound(const NodeAssignment& parent, int city, int p, int y);

// That pathBound exactly, solved from the node's solution: the rows left
// unpaired, at most two, each placed by a shortest augmenting path.
int pathBoundOf(const NodeAssignment& node, int p, int y);

// Completion assignments kept along the walk's path, one for each depth
// (a node's number of unvisited cities): a node's is solved when first
// asked, from the one kept a level up where that node's unvisited cities
// are this node's and its last city (whatever its own last city), else
// from nothing. Nothing kept in one run is read in the next.
struct KeptAssignments {
    NodeAssignment byUnvisitedCount[MAX_CITIES];
    // Solves from nothing and from a parent, and what they cost.
    std::int64_t solvesFromNothing;
    std::int64_t solvesFromParent;
    Work work;
};

void forgetKeptAssignments(KeptAssignments& kept);

// The kept assignment of the node (last, unvisited), solved if need be.
const NodeAssignment& assignmentOf(KeptAssignments& kept, const RouteMatrix& matrix, int last, CitySet unvisited);

// The assignment kept a level above the node (last, unvisited): the one
// whose unvisited cities are these and last, whatever its own last city;
// null where none is kept.
const NodeAssignment* keptParentAssignment(const KeptAssignments& kept, int last, CitySet unvisited);
