/*
 * Fills the fast search's route matrix from the global solver state, keeping closing legs as
 * stored and inner legs only where positive, off the diagonal and not into city 1.
 */
#include "solver/fast_search/route_matrix.h"

void copyRouteMatrixFromState(RouteMatrix& matrix) {
    const SolverState& state = solverState;
    const int n = state.cityCount.value;
    matrix.cityCount = n;
    matrix.minEdgeCost = state.minEdgeCost.value;
    matrix.allButStart = 0;
    for (int v = 0; v < n; ++v) {
        if (v > 0) matrix.allButStart |= cityBit(v);
        matrix.closingLeg[v] = state.cost[static_cast<std::size_t>(v)][0].value;
        for (int w = 0; w < n; ++w) {
            const int leg = state.cost[static_cast<std::size_t>(v)][static_cast<std::size_t>(w)].value;
            // A leg failing any test is stored as 0: a cost of -3, a self-leg, or any leg into
            // index 0.
            matrix.innerLeg[v][w] = (w != 0 && w != v && leg > 0) ? leg : 0;
        }
    }
}
