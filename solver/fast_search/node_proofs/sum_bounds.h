// Upper bounds on the sums the route search forms below a node: the proofs
// that no check can fail there, and the cost from which no check can fail
// anywhere (obligations O4, O6, O7, O8 and O10 of soundness.md).
//
// A node is (last, unvisited, routeCost): its last city, the cities still
// to place, and its route cost; its bound has passed. The bounds read the
// best cost of the moment, which only falls (O1), so a bound made once
// holds for the rest of the run.
//
// Cost: a few sums where the largest legs suffice; otherwise a dearest
// assignment, O(k^3), the cheapest walks, O(n^4) once per run, and where
// they are worth it the path ceilings, O(k^2) per node, the dearest
// pairings, O(k^3) per node, and searches for a path's exact cost, O(k^2)
// per relaxed problem within a budget.
#pragma once

#include <cstdint>

#include "solver/city_set.h"
#include "solver/fast_search/existence/completion_bits.h"
#include "solver/fast_search/node_proofs/assignment_bound.h"
#include "solver/fast_search/node_proofs/closing_reach.h"
#include "solver/fast_search/node_proofs/completion_tables.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/settled/cheapest_path.h"
#include "solver/fast_search/work_estimates.h"

// The proofs' part of the search's state record: what they derive from the
// problem once, and what they remember between nodes.
struct SumBounds {
    // The largest inner leg into each city, or m where m > 0 is larger:
    // with the closing legs, what the upper bounds on completions are built
    // from.
    int largestLegInto[MAX_CITIES];
    // Once the best cost is at most this, no check below a bound check can
    // fail anywhere: the search is settled (O6).
    int settlingCost;
    // Whether the legs are too few to promise a route (routeSurelyExists):
    // there the path ceilings are worth their cost below every node, and
    // the walk asks whether any route exists; elsewhere the ceilings only
    // where no route can be completed below a node.
    bool fewLegs;
    // dearestFirst[v]: every column a row of v can take in the dearest
    // completion problem (each city but city 1, and city 1 for the return),
    // dearest first, for the greedy assignment that spares its solves.
    std::uint8_t dearestFirst[MAX_CITIES][MAX_CITIES];
    // For each city p but city 1, the cities y but city 1 and p by the leg
    // p -> y, dearest first, missing legs last; and those with a leg p -> y
    // and a positive closing leg by the two together, dearest first, with
    // their count: the safety proof reads the largest of each below a node,
    // and stops at the first that can no longer change its bound.
    std::uint8_t dearestLegFirst[MAX_CITIES][MAX_CITIES];
    std::uint8_t dearestEndingFirst[MAX_CITIES][MAX_CITIES];
    int endingCount[MAX_CITIES];
    // For each city y but city 1, the cities p with a leg p -> y, dearest
    // first, and their count: the largest leg into y from the cities a
    // path below a node can leave is the first of them there.
    std::uint8_t dearestSourceFirst[MAX_CITIES][MAX_CITIES];
    int sourceCount[MAX_CITIES];
    // Every city by its largest leg in, and by its largest leg out, dearest
    // first: the order in which a node's cities mostly rank by their
    // largest legs within the node.
    std::uint8_t byLargestLegInto[MAX_CITIES];
    std::uint8_t byLargestLegOut[MAX_CITIES];
    // endingPathBound[p][y], once bit y of endingBounded[p] is set: a lower
    // bound on the cost of a path from city 1 through every city but y,
    // ending at p (O8, O10).
    CitySet endingBounded[MAX_CITIES];
    int endingPathBound[MAX_CITIES][MAX_CITIES];
    // cheapestWalk[v][w][s], once walksMade: the least cost of s inner legs
    // leading from v to w, cities repeated at will, or NO_PATH (O10).
    bool walksMade;
    int cheapestWalk[MAX_CITIES][MAX_CITIES][MAX_CITIES];
    // What these bounds did, for the counters, and what they have cost,
    // for the walk's budget.
    std::int64_t dearestSolves;
    std::int64_t dearestSkipped;
    std::int64_t pathSolves;
    std::int64_t pathsFromPotentials;
    // Nodes whose dearest pairings were made.
    std::int64_t matchingsMade;
    // What the closing reach has spared the proofs, where it showed that no
    // open ending is entered below a node.
    Work sparedByReach;
    // Paths sought exactly, how many of them that showed unable to pass,
    // and what their searches did.
    std::int64_t exactPathSearches;
    std::int64_t pathsShownExactly;
    PathSearchCost exactPaths;
    // What the pairings and the searches have cost together, against their
    // limit.
    Work pathProofsWork;
    Work work;
};

// Derives the largest legs and the settling cost of `matrix` (at least two
// cities), and forgets every walk and path bound of an earlier run.
void prepareSumBounds(SumBounds& bounds, const RouteMatrix& matrix);

// How far the proofs go below a node where the path ceilings and the
// assignment bounds fall short: a search for a path's exact cost takes at
// most `problemsPerSearch` relaxed problems (0: none is sought), and
// neither searches nor dearest pairings are made once they have cost
// `workInAll` together.
struct PathProofLimits {
    int problemsPerSearch;
    Work workInAll;
};

// What a proof for a node reads and keeps: the proofs' own part of the
// state, the completion assignments kept along the walk's path, the
// problem, the tables, what is known of which routes exist, and the best
// cost of the moment.
struct Prover {
    SumBounds& bounds;
    KeptAssignments& assignments;
    const RouteMatrix& matrix;
    const CompletionTables& tables;
    const ClosingReach& closingReach;
    // False once no route at all is shown to exist (O13); where the table
    // of which completions exist is built, it tells the nodes that can
    // still complete one (O16).
    bool routeMayExist;
    const CompletionBits& completions;
    int bestCost;
    PathProofLimits pathProofLimits;
};

// An upper bound on what any sum formed in the subtree of the node adds to
// its route cost, from the largest legs, the dearest assignment (O8) or,
// once built, the tables (O7); tight enough to tell whether the sums stay
// within 16 bits from routeCost.
int completionUpperBound(Prover& prover, CitySet unvisited, int last, int routeCost);

// An upper bound on every sum formed in the loop of the node and anywhere
// below it while the best cost stays at most the prover's (O4, O10): no
// check can fail there when it is at most 32767.
int largestSumBelow(Prover& prover, int last, CitySet unvisited, int routeCost);

// The largest leg from p (not city 1) into `set` (which holds neither p
// nor city 1), or NO_LEG where there is none: the first of p's legs,
// dearest first, that leads into `set`.
int largestLegFrom(const SumBounds& bounds, const RouteMatrix& matrix, int p, CitySet set);
