// The problem as the fast search sees it: the legs of the solver state in
// plain ints, indexed from 0 (city 1 is index 0), with the leg tests of the
// route search already applied. Copied once from the state record after the
// problem is loaded.
#pragma once

#include <cstdint>

#include "solver/solver_state.h"

// A set of cities, bit i for the city at index i.
using CitySet = std::uint32_t;

struct RouteMatrix {
    int cityCount;
    // The leg v -> w when it may be taken inside a route (positive, w != v,
    // w not city 1), else 0.
    int innerLeg[MAX_CITIES][MAX_CITIES];
    // The leg v -> city 1 that closes a route; 0 when there is none.
    int closingLeg[MAX_CITIES];
    int minEdgeCost;
    // Every city but city 1.
    CitySet allButStart;
};

inline CitySet cityBit(int city) {
    return CitySet{1} << city;
}

// The legs, the city count and minEdgeCost of the solver state record.
void copyRouteMatrixFromState(RouteMatrix& matrix);
