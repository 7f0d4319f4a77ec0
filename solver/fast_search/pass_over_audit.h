// A hook for tests: the fast search reports every subtree it passes over
// without walking it, so that a test can walk it with the plain search
// from the same state and check, at the place of the proof, that the
// proof was right. The program installs none.
#pragma once

#include "solver/city_set.h"

struct PassedOverSubtree {
    enum class Reason {
        // No check can fail below it and no route in it is cheaper than
        // bestCost (an upper bound on its sums and a lower bound on its
        // routes).
        provenInert,
        // Its state was walked in full before (InertStates).
        rememberedInert,
        // The search is settled: no check can fail below it, and its
        // routes are left to the cheapest-route search.
        settled,
        // No check can fail below it, and the cheapest of its routes was
        // found by the cheapest-route search on its own: walking it would
        // leave bestCostAfter.
        settledBelow,
    };
    Reason reason;
    // The node: the cities on its route (bit i for city index i, city 1
    // included), its last city (an index), the route position it fills next
    // (searchRoute's k), its route cost and bestCost at that moment.
    CitySet visited;
    int last;
    int position;
    int routeCost;
    int bestCost;
    // bestCost once the subtree is left: bestCost but where settledBelow
    // found a cheaper route (and, for settled, not yet known).
    int bestCostAfter;
};

using PassOverAudit = void (*)(const PassedOverSubtree&);
