// When the fast route search turns from one way of proving to another.
// These figures change how fast the search is, never its outcome; tests
// vary them so that every way is exercised on small problems.
//
// A plain aggregate without defaults, so that the search's state record,
// which holds one, stays zero-initialised in static storage; the program
// runs under PROGRAM_TUNING.
#pragma once

#include <cstdint>
#include <limits>

// A share of a fallback's cost that no work reaches: the fallback is never
// taken.
inline constexpr double NEVER = std::numeric_limits<double>::infinity();

struct SearchTuning {
    // Up to this many cities the completion tables are built at once, for
    // the problem and for the problem below a node whose cheapest route is
    // sought alone.
    int eagerTableCities;
    // Beyond that, the completion table the walk lacks is built once its
    // proofs have cost this share of what the table costs, and the one the
    // cheapest-route search needs once its relaxed problems have (0: at the
    // first chance).
    double tablesAfterShare;
    // The same share for the walk where no route exists: the best cost then
    // never falls, so the table of largest sums answers every question the
    // walk has left, and is worth building sooner: the walk's safety proofs
    // near the 16-bit limit mostly fail there, at the cost of an assignment
    // each.
    double tablesAfterShareWithoutRoutes;
    // How much of what the subtrees settled below a node cost counts towards
    // the walk's tables: each settle replaces a whole subtree's walk and is
    // bounded by a budget of its own, and a table would spare only part of
    // them, so they weigh less than the walk's own proofs.
    double settleWorkWeight;
    // The table of which completions exist answers once the search for any
    // route has cost this share of what the table costs (0: after 4 steps a
    // city, enough for a few walks that never turn back).
    double bitsAfterShare;
    // Whether the cheapest-route search on the whole problem starts from a
    // route found by local search, kicked this many times, or from its limit
    // alone.
    bool startFromLocalSearch;
    int localSearchKicks;
    // Below a node, a limit at most this share of itself above the node's
    // lower bound counts as close: a cheaper route is rare there, and the
    // first relaxed problems mostly settle the question, for less than a
    // first route and its local search would cost; the branch and bound
    // then starts from the limit alone and seeks its first bound briefly.
    // A farther limit is sought as on the whole problem.
    double closeLimitShare;
    // Where the assignment bounds on a path below a node fall short in a
    // safety proof (the cheapest path to a route's ending, the dearest
    // through the cities left), the path's exact cost is sought, for at
    // most this many relaxed problems a search, or what they cost (0:
    // never). Where legs lie in two levels or near the 16-bit limit, that
    // mostly proves what the bounds could not, for far less than walking
    // the node's subtree, or building the table of largest sums, would
    // cost.
    int exactPathProblems;
    // Those searches, and the dearest pairings that bound the extensions
    // below a node, stop once they have cost this share of what the
    // completion tables cost together: where their proofs mostly fail, the
    // walk goes on as without them.
    double pathProofsShare;
    // Below a node where legs differ by direction, the cheapest-route
    // search first runs the branch and bound on assignment bounds, for at
    // most this share of what the completion table costs (0: never), and
    // the Lagrangian search only where that runs out: below the nodes of
    // inputs whose legs lie in two levels it mostly settles the search in a
    // dozen problems of O(k^2) each, where the Lagrangian search takes
    // several dozen arborescences. On whole problems, real ones above all,
    // the assignment bound mostly lies further below the cheapest route,
    // and the Lagrangian search is the faster.
    double assignmentSearchShare;
    // A completion table built alone keeps only the rows that hold a node a
    // route from city 1 reaches where those are at most this share of all
    // rows (0: never). On networks with legs left out they are a few in a
    // hundred, and the rest would cost their steps and their pages for
    // nothing; where most rows are reached, marking them stops early and
    // costs a small part of the table.
    double reachedRowsShare;
};

// The completion tables cost well under a millisecond up to 13 cities.
// Every fallback is taken once the way before it has cost what the
// fallback costs: never more than twice the better of the two.
inline constexpr SearchTuning PROGRAM_TUNING{
    .eagerTableCities = 13,
    .tablesAfterShare = 1.0,
    .tablesAfterShareWithoutRoutes = 0.1,
    .settleWorkWeight = 0.25,
    .bitsAfterShare = 1.0,
    .startFromLocalSearch = true,
    .localSearchKicks = 8,
    .closeLimitShare = 0.2,
    .exactPathProblems = 20,
    .pathProofsShare = 0.25,
    .assignmentSearchShare = 1.0,
    .reachedRowsShare = 0.5,
};
