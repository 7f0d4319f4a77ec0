// The problem as the fast search sees it: the legs in plain ints, indexed
// from 0 (city 1 is index 0), with the leg tests of the route search
// already applied. The one place that says which legs a route may use.
#pragma once

#include <cassert>

#include "solver/city_set.h"
#include "solver/fast_search/sentinels.h"

struct RouteMatrix {
    int cityCount;
    // The leg v -> w when it may be taken inside a route (positive, w != v,
    // w not city 1), else NO_LEG.
    int innerLeg[MAX_CITIES][MAX_CITIES];
    // The leg v -> city 1 that closes a route (any nonzero cost, negative
    // ones included), else NO_LEG.
    int closingLeg[MAX_CITIES];
    int minEdgeCost;
    // Every city but city 1.
    CitySet allButStart;
};

// The leg v -> w of a route, the closing leg where w is city 1, or NO_LEG.
inline int routeLeg(const RouteMatrix& matrix, int v, int w) {
    return w == 0 ? matrix.closingLeg[v] : matrix.innerLeg[v][w];
}

// Whether every leg of a route costs the same both ways, the closing legs
// counted as the legs into city 1, and every missing leg is missing both
// ways: the relaxations that suit such legs differ from those that suit
// legs that differ by direction.
inline bool legsAreSymmetric(const RouteMatrix& matrix) {
    for (int v = 0; v < matrix.cityCount; ++v) {
        for (int w = 0; w < v; ++w) {
            if (routeLeg(matrix, v, w) != routeLeg(matrix, w, v)) return false;
        }
    }
    return true;
}

// The part of `whole` below a node whose last city is `last` and whose
// unvisited cities are `unvisited` (not empty), as a problem of its own:
// city 1 of `part` stands for the route so far, its legs out are the legs
// out of `last`, and the other cities are those of `unvisited` in order. A
// closed route of `part` is a completion of the node, at the same cost.
inline void contractRouteMatrix(const RouteMatrix& whole, int last, CitySet unvisited, RouteMatrix& part) {
    assert(unvisited != 0 && !holdsCity(unvisited, 0) && !holdsCity(unvisited, last));
    int city[MAX_CITIES];
    int count = 0;
    city[count++] = last;
    for (const int w : citiesOf(unvisited)) city[count++] = w;
    part.cityCount = count;
    part.minEdgeCost = whole.minEdgeCost;
    part.allButStart = firstCities(count) & ~CitySet{1};
    for (int v = 0; v < count; ++v) {
        part.closingLeg[v] = v == 0 ? NO_LEG : whole.closingLeg[city[v]];
        for (int w = 0; w < count; ++w) part.innerLeg[v][w] = w == 0 ? NO_LEG : whole.innerLeg[city[v]][city[w]];
    }
}

// The route matrix of `cityCount` (0..MAX_CITIES) cities whose cost matrix
// gives costOf(v, w) for the entry from index v to index w, and whose
// smallest nonzero cost is minEdgeCost.
template <typename CostOf>
void fillRouteMatrix(RouteMatrix& matrix, int cityCount, int minEdgeCost, CostOf costOf) {
    assert(cityCount >= 0 && cityCount <= MAX_CITIES);
    matrix.cityCount = cityCount;
    matrix.minEdgeCost = minEdgeCost;
    matrix.allButStart = firstCities(cityCount) & ~CitySet{1};
    for (int v = 0; v < cityCount; ++v) {
        const int closing = costOf(v, 0);
        matrix.closingLeg[v] = closing != 0 ? closing : NO_LEG;
        for (int w = 0; w < cityCount; ++w) {
            const int leg = costOf(v, w);
            matrix.innerLeg[v][w] = w != 0 && w != v && leg > 0 ? leg : NO_LEG;
        }
    }
}
