// The fast search's one state record: the problem in plain ints, the best
// cost while the search runs, its budgets, and the part of each way of
// passing over a subtree: the node proofs' bounds and tables, and the
// remembered states. The search procedures work on it; one instance, in
// static storage, serves a run.
#pragma once

#include <cstdint>
#include <type_traits>

#include "solver/fast_search/existence/completion_bits.h"
#include "solver/fast_search/node_proofs/closing_reach.h"
#include "solver/fast_search/node_proofs/completion_tables.h"
#include "solver/fast_search/node_proofs/sum_bounds.h"
#include "solver/fast_search/pass_over_audit.h"
#include "solver/fast_search/remembered/inert_states.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/search_counters.h"
#include "solver/fast_search/search_tuning.h"

// How often each half of a node's proof has failed: the half whose table
// the walk builds first.
struct ProofFailures {
    std::int64_t safety;
    std::int64_t lowerBound;
};

struct FastSearch {
    SearchTuning tuning;
    PassOverAudit audit;
    RouteMatrix matrix;
    // The problem below a node, where its cheapest route is sought alone,
    // and the tables it may build where it is small.
    RouteMatrix subproblem;

    // bestCost of the solver state, as a plain int while the search runs;
    // written back when it ends.
    int bestSoFar;
    // False once a certificate has shown that no closed route exists
    // (O13, O14).
    bool routeMayExist;
    // Set once the walk has asked whether any route exists.
    bool routesSought;
    // Set once bestSoFar is at most sumBounds.settlingCost: no check below
    // a bound check can fail any more (O6).
    bool settled;
    // What the walk's loops, and the subtrees it settled, have cost; with
    // what its bounds have cost, against the budget for the completion
    // tables.
    Work walkWork;
    Work tablesBudget;
    // What the walk spends between one table and the next.
    Work tablesStep;
    // What the walk and its bounds must have cost before the closing reach
    // is built again for a lower best cost.
    Work closingReachAfter;
    // How far the safety proofs seek paths' exact costs.
    PathProofLimits pathProofLimits;
    ProofFailures failures;
    // What the subtrees settled below a node have cost, and, when the walk's
    // tables were last built or kept, that and what the closing reach had
    // spared the safety proofs.
    Work settleWork;
    Work settleWorkAtTables;
    Work sparedAtTables;
    // What this run did.
    SearchCounters counters;

    SumBounds sumBounds;
    KeptAssignments assignments;
    CompletionTables tables;
    CompletionTables subproblemTables;
    // Its entries are in `tables`.
    ClosingReach closingReach;
    CompletionBits completionBits;
    InertStates inertStates;
};

// Zero-initialised in static storage, so its tens of MiB stay out of the
// program's file and are touched only as they are used.
static_assert(std::is_trivially_default_constructible_v<FastSearch>);
