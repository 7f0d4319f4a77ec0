// A hook for tests: the fast search reports every subtree it passes over
// without walking it, so that a test can walk it with the plain search
// from the same state and check, at the place of the proof, that the
// proof was right. The program installs none.
#pragma once

#include "solver/city_set.h"

struct PassedOverSubtree {
    enum class Reason {
        // No check can fail below it and no route in it is cheaper than
        // bestCost (checksCannotFailBelow and a lower bound).
        provenInert,
        // Its state was walked in full before (InertStates).
        rememberedInert,
        // The search is settled: no check can fail below it, and its
        // routes are left to the cheapest-route search.
        settled,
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
};

using PassOverAudit = void (*)(const PassedOverSubtree&);
