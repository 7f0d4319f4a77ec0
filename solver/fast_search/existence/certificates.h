// Proofs that a problem has no closed route at all, cheap enough to make
// before any search: linear in the number of legs, or one matching. Each
// rests on obligation O14 of soundness.md; which one decided is a value of
// its own, so that tests and tools can tell them apart.
#pragma once

#include "solver/fast_search/route_matrix.h"

enum class NoRouteProof {
    // Nothing shown: a route may exist.
    none,
    // A city has no usable leg in, or none out.
    cityWithoutLeg,
    // The usable legs do not lead from city 1 to every city and back.
    notStronglyConnected,
    // Some city's removal leaves the others apart, whatever the legs'
    // direction.
    cutCity,
    // The cities cannot be covered by disjoint cycles of usable legs.
    noCoverByCycles,
    // One of the above, or a contradiction, once the legs that every route
    // must take have removed those it cannot.
    forcedLegs,
};

// The first proof that `matrix` (at least two cities) has no closed route,
// in the order of the enumeration; none when every one fails.
NoRouteProof proofOfNoRoute(const RouteMatrix& matrix);

// Whether a closed route surely exists because the usable legs are many:
// they lead from every city to every other, and each city has at least n of
// them in and out together, which by Ghouila-Houri's theorem makes a cycle
// through every city. Cheap, O(n^2); false says nothing. Only a hint of
// where seeking a route is not worth its cost: no proof rests on it.
bool routeSurelyExists(const RouteMatrix& matrix);
