#include "solver/cheapest_route.h"

#include <algorithm>
#include <bit>

#include "solver/assignment_bound.h"
#include "solver/completion_tables.h"
#include "solver/search_tuning.h"

namespace {


struct LegOrder {
    // For each city, the cities reachable by an inner leg, cheapest first.
    int successors[MAX_CITIES][MAX_CITIES];
    int successorCount[MAX_CITIES];
};

LegOrder order;
int bestBelowLimit;
long branchesLeft;

void sortLegs(const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    for (int v = 0; v < n; ++v) {
        int successors = 0;
        for (int w = 0; w < n; ++w) {
            if (matrix.innerLeg[v][w] > 0) order.successors[v][successors++] = w;
        }
        std::sort(order.successors[v], order.successors[v] + successors,
                  [&](int a, int b) { return matrix.innerLeg[v][a] < matrix.innerLeg[v][b]; });
        order.successorCount[v] = successors;
    }
}

// Depth-first branch and bound; false once the budget is spent.
bool branch(const RouteMatrix& matrix, int last, CitySet unvisited, int routeCost) {
    if (--branchesLeft < 0) return false;
    if (unvisited == 0) {
        const int leg = matrix.closingLeg[last];
        if (leg != 0) bestBelowLimit = std::min(bestBelowLimit, routeCost + leg);
        return true;
    }
    if (completionTablesBuilt()) {
        if (routeCost + cheapestCompletionBound(unvisited, last) >= bestBelowLimit) return true;
    } else {
        const AssignmentBound bound = assignmentBound(matrix, unvisited, last);
        if (routeCost + bound.cost >= bestBelowLimit) return true;
        if (bound.completesRoute) {
            bestBelowLimit = routeCost + bound.cost;
            return true;
        }
    }
    const int* next = order.successors[last];
    for (int i = 0; i < order.successorCount[last]; ++i) {
        const int w = next[i];
        if ((unvisited & cityBit(w)) == 0) continue;
        if (!branch(matrix, w, unvisited & ~cityBit(w), routeCost + matrix.innerLeg[last][w])) return false;
    }
    return true;
}

}  // namespace

void prepareRouteBounds(const RouteMatrix& matrix) {
    sortLegs(matrix);
    discardCompletionTables();
}

int completionLowerBound(const RouteMatrix& matrix, CitySet unvisited, int last) {
    if (completionTablesBuilt()) return cheapestCompletionBound(unvisited, last);
    return assignmentBound(matrix, unvisited, last).cost;
}

int cheapestRouteBelow(const RouteMatrix& matrix, int limit) {
    if (!completionTablesBuilt()) {
        bestBelowLimit = limit;
        branchesLeft = searchTuning.branchesBeforeTables;
        if (branch(matrix, 0, matrix.allButStart, 0)) return bestBelowLimit;
        buildCompletionTables(matrix);
    }
    return std::min(limit, cheapestCompletionBound(matrix.allButStart, 0));
}
