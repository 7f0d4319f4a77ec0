// The cheapest closed route below a limit, exactly, by branch and bound on
// assignment bounds, the subtour elimination of Carpaneto and Toth:
//
//  - A route takes each city to the next: an assignment of every city to a
//    distinct successor. The cheapest assignment bounds every route, and
//    where it is one cycle through every city it is the cheapest route.
//  - Otherwise it splits into subtours, and the branch splits on the legs
//    a1, ..., ar of one of them that it does not force yet: without a1;
//    with a1 and without a2; ...; with a1 to ar-1 and without ar. No route
//    holds a whole subtour, so the parts hold every route of the branch.
//  - A part is its branch with pairings made dearer or forbidden, so the
//    branch's potentials hold there, and one augmenting path solves it.
//
// Where legs differ by direction the assignment bound is often close to the
// cheapest route, and a handful of problems settle the search; where they
// are the same both ways, two-city subtours abound, and the Lagrangian
// search does better. Costs are whole units, so every bound is exact (O18).
// Cost per problem: O(k^2) (assignmentFromSolvedWork), the first O(k^3);
// what they cost in all is capped by a budget.
#pragma once

#include <cstdint>

#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/work_estimates.h"

struct AssignmentSearchOutcome {
    // The least cost of a closed route below the limit, or the limit.
    int cheapest;
    // False when the budget ran out first: `cheapest` is then only an
    // upper bound (a route of that cost exists, or it is the limit).
    bool finished;
    // Assignment problems solved, the first from nothing, the others from
    // their branch's solution.
    std::int64_t problems;
    Work work;
};

// The search on `matrix` (at least two cities) below `limit`, its problems
// costing at most `workBudget` in all. Where `leftOutCost` is given, a
// route may leave out any city v but city 1, for leftOutCost[v] (0 to
// 65535) each: in the assignment, v is then its own successor.
AssignmentSearchOutcome cheapestRouteByAssignments(const RouteMatrix& matrix, int limit, Work workBudget,
                                                   const int* leftOutCost = nullptr);
