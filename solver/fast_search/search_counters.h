// What one run of the fast search did, counted: for the benchmark and the
// tools, which print them. The search never reads them.
#pragma once

#include <cstdint>

struct SearchCounters {
    // Nodes whose loop the walk ran.
    std::int64_t expansions;
    // Subtrees passed over, by the way each was shown inert.
    std::int64_t provenInert;
    std::int64_t rememberedInert;
    std::int64_t settledPassOvers;
    std::int64_t subtreesSettled;
    // Assignment problems solved for the lower bound of a node, and for the
    // upper bounds on its sums (dearest assignments and paths).
    std::int64_t lowerBoundSolves;
    std::int64_t upperBoundSolves;
    // Proofs for a node that failed: no bound on its sums that fits, or a
    // lower bound below the best cost.
    std::int64_t safetyProofsFailed;
    std::int64_t lowerBoundsShort;
    // Steps of the search for any route, and relaxed problems of the
    // cheapest-route search.
    std::int64_t anyRouteSteps;
    std::int64_t relaxedProblems;
    // Whether the completion tables were built beyond those built at once
    // for a small problem: the search's last resort.
    bool tablesAsFallback;
    // Whether the table of which completions exist was built, where the
    // search for any route ran out of steps.
    bool bitsAsFallback;
};
