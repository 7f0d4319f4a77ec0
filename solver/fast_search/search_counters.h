// What one run of the fast search did, counted: for the benchmark and the
// tools, which print them. The search never reads them.
#pragma once

#include <cstdint>

struct SearchCounters {
    // Nodes whose loop the walk ran.
    std::int64_t expansions;
    // Subtrees passed over, by the way each was shown inert, and subtrees
    // whose cheapest route was found on its own.
    std::int64_t provenInert;
    std::int64_t rememberedInert;
    std::int64_t settledPassOvers;
    std::int64_t subtreesSettled;
    std::int64_t subtreeSettlesGivenUp;
    // Proofs for a node that failed: no bound on its sums that fits, or a
    // lower bound below the best cost.
    std::int64_t safetyProofsFailed;
    std::int64_t lowerBoundsShort;
    // Lower bounds on a node's routes from assignments, and how many of them
    // its parent's potentials gave without a solve of its own.
    std::int64_t lowerBoundsTried;
    std::int64_t lowerBoundsFromPotentials;
    // Completion assignments solved from nothing, and from a parent's.
    std::int64_t assignmentsFromNothing;
    std::int64_t assignmentsFromParent;
    // Dearest assignments solved, and skipped where some assignment already
    // passed 32767; path bounds solved, and shown by a node's potentials.
    std::int64_t dearestSolves;
    std::int64_t dearestSkipped;
    std::int64_t pathSolves;
    std::int64_t pathsFromPotentials;
    // Nodes whose dearest pairings bounded their extensions.
    std::int64_t matchingsMade;
    // Paths whose exact cost was sought where their path bound fell short,
    // and how many of them that showed unable to pass.
    std::int64_t exactPathSearches;
    std::int64_t pathsShownExactly;
    // Steps of the search for any route, and relaxed problems of the
    // cheapest-route searches and of the exact paths.
    std::int64_t anyRouteSteps;
    std::int64_t relaxedProblems;
    // Assignment problems of the cheapest-route searches where legs differ
    // by direction.
    std::int64_t assignmentProblems;
    // Whether the completion tables were built beyond those built at once
    // for a small problem: the search's last resort.
    bool tablesAsFallback;
    // Whether the table of which completions exist was built, where the
    // search for any route ran out of steps.
    bool bitsAsFallback;
};
