/*
 * Builds the usable-leg graph of a matrix and tries proofs that no closed route exists, cheapest
 * first: on the graph as read and, past two cities, again after removeUnusableLegs prunes it.
 */
#include "solver/fast_search/existence/certificates.h"

#include <cassert>

#include "solver/fast_search/existence/leg_graph.h"

namespace {

bool everyCityHasLegs(const LegGraph& graph) {
    for (int v = 0; v < graph.cityCount; ++v) {
        if (graph.out[v] == 0 || graph.in[v] == 0) return false;
    }
    return true;
}

// The proofs that read the graph as it is.
NoRouteProof proofFromGraph(const LegGraph& graph) {
    if (!everyCityHasLegs(graph)) return NoRouteProof::cityWithoutLeg;
    // Two cities: a route is the leg 1 -> 2 and the leg 2 -> 1, which the
    // test above has found.
    if (graph.cityCount == 2) return NoRouteProof::none;
    if (!stronglyConnected(graph)) return NoRouteProof::notStronglyConnected;
    if (cutCity(graph) >= 0) return NoRouteProof::cutCity;
    if (!coveredByCycles(graph)) return NoRouteProof::noCoverByCycles;
    return NoRouteProof::none;
}

}  // namespace

NoRouteProof proofOfNoRoute(const RouteMatrix& matrix) {
    assert(matrix.cityCount >= 2);
    LegGraph graph = legGraphOf(matrix);
    const NoRouteProof direct = proofFromGraph(graph);
    // Two cities are settled by the first pass alone.
    if (direct != NoRouteProof::none || matrix.cityCount == 2) return direct;
    // Any failure after pruning is reported as forcedLegs, whichever proof found it.
    if (!removeUnusableLegs(graph) || proofFromGraph(graph) != NoRouteProof::none) return NoRouteProof::forcedLegs;
    return NoRouteProof::none;
}

bool routeSurelyExists(const RouteMatrix& matrix) {
    const LegGraph graph = legGraphOf(matrix);
    for (int v = 0; v < graph.cityCount; ++v) {
        // A city with fewer than n legs in and out together fails the degree test; false then
        // means only unknown.
        if (citiesIn(graph.out[v]) + citiesIn(graph.in[v]) < graph.cityCount) return false;
    }
    return stronglyConnected(graph);
}
