// The fast search's one state record: the problem in plain ints, what it
// has proved so far, its budgets and its tables. The search procedures of
// this folder work on it; one instance, in static storage, serves a run.
// The obligations Ox cited in comments are those of soundness.md.
#pragma once

#include <cstdint>

#include "solver/fast_search/completion_tables.h"
#include "solver/fast_search/inert_states.h"
#include "solver/fast_search/pass_over_audit.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/search_tuning.h"

inline constexpr int NOT_YET_BOUNDED = -1;

struct FastSearch {
    SearchTuning tuning;
    PassOverAudit audit;
    RouteMatrix matrix;

    // bestCost of the solver state, as a plain int while the search runs;
    // written back when it ends.
    int bestSoFar;
    // Once bestSoFar is at most this, no check below a bound check can
    // fail: the search is settled (O6).
    int settlingCost;
    bool settled;

    // Expansions left before the completion tables are built.
    std::int64_t expansionsLeft;

    // The largest inner leg into each city, or at least m where m > 0: with
    // the closing legs, what the upper bounds on completions are built from.
    int largestLegInto[MAX_CITIES];
    // endingPathBound[p][y]: a lower bound on the cost of a path from city 1
    // through every city but y, ending at p, or NOT_YET_BOUNDED.
    int endingPathBound[MAX_CITIES][MAX_CITIES];
    // cheapestWalk[s][v][w]: the least cost of s inner legs leading from v
    // to w, cities repeated at will, or NO_COMPLETION; made when first needed.
    bool walksMade;
    int cheapestWalk[MAX_CITIES][MAX_CITIES][MAX_CITIES];

    CompletionTables tables;
    InertStates inertStates;
};
