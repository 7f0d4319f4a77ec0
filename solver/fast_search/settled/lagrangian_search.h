// The cheapest closed route below a limit, exactly, by branch and bound on
// Lagrangian bounds, the method of Held and Karp as Volgenant and Jonker
// branch it:
//
//  - A route is relaxed to a cheaper structure that is easy to find: where
//    every leg costs the same both ways, a 1-tree (a spanning tree of the
//    cities other than city 1, plus two edges at city 1); otherwise a
//    1-arborescence (every city but city 1 entered once, all reachable from
//    city 1, plus one closing leg into city 1). A route is both.
//  - Each city has a penalty added to its legs; a route's cost changes by a
//    constant, so every penalty gives a valid lower bound. Subgradient steps
//    move the penalties towards the best bound: up where a city has too many
//    tree edges, down where it has too few.
//  - Where the bound reaches the best known cost, the branch is closed;
//    where the structure is a route, it is the cheapest of the branch.
//    Otherwise the branch splits on the edges of a city of too high a
//    degree: leaving one out, or forcing it in.
//
// Costs are scaled integers, so every bound is exact arithmetic (O11).
// Cost per relaxed problem: O(n^2) (work_estimates.h); what they cost in
// all is capped by a budget.
#pragma once

#include <cstdint>

#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/work_estimates.h"

enum class Relaxation { oneTrees, oneArborescences };

// How long the first relaxed problem's penalties are improved before the
// search branches: long where the limit may lie far above the cheapest
// route (every branch starts from these penalties), or briefly where the
// limit is usually close to it, and a few steps mostly close the search
// or show that branching is needed.
enum class FirstBound { thorough, brief };

struct LagrangianOutcome {
    // The least cost of a closed route below the limit, or the limit.
    int cheapest;
    // False when the budget ran out first: `cheapest` is then only an
    // upper bound (a route of that cost exists, or it is the limit).
    bool finished;
    std::int64_t relaxedProblems;
    // 1-trees where every leg costs the same both ways, else arborescences.
    Relaxation relaxation;
};

// The search on `matrix` below `limit`, its relaxed problems costing at
// most `workBudget` in all.
LagrangianOutcome cheapestRouteByLagrangianBounds(const RouteMatrix& matrix, int limit, Work workBudget,
                                                  FirstBound firstBound = FirstBound::thorough);
