#include "solver/fast_search/cheapest_route.h"

#include <algorithm>
#include <bit>

#include "solver/fast_search/assignment_bound.h"

namespace {

// The branch and bound's own state: the best cost found below the limit
// and the branches it may still take.
struct BranchAndBound {
    const RouteMatrix& matrix;
    const CompletionTables& tables;
    int bestBelowLimit;
    long branchesLeft;
};

struct Child {
    int city;
    // A lower bound on every route through this child.
    int bound;
};

// Depth-first branch and bound, the most promising child first; false once
// the budget is spent.
bool branch(BranchAndBound& search, int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    int& bestBelowLimit = search.bestBelowLimit;
    if (--search.branchesLeft < 0) return false;
    if (unvisited == 0) {
        const int leg = matrix.closingLeg[last];
        if (leg != 0) bestBelowLimit = std::min(bestBelowLimit, routeCost + leg);
        return true;
    }
    Child children[MAX_CITIES];
    int count = 0;
    if (search.tables.built) {
        for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
            const int city = std::countr_zero(rest);
            const int leg = matrix.innerLeg[last][city];
            if (leg == 0) continue;
            children[count++] =
                Child{city, routeCost + leg + cheapestCompletionBound(search.tables, unvisited & ~cityBit(city), city)};
        }
    } else {
        const AssignmentBound bound = assignmentBound(matrix, unvisited, last);
        if (routeCost + bound.cost >= bestBelowLimit) return true;
        if (bound.completesRoute) {
            bestBelowLimit = routeCost + bound.cost;
            return true;
        }
        for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
            const int city = std::countr_zero(rest);
            if (matrix.innerLeg[last][city] == 0) continue;
            children[count++] = Child{city, routeCost + bound.cost + bound.extraForNext[city]};
        }
    }
    std::sort(children, children + count, [](const Child& a, const Child& b) { return a.bound < b.bound; });
    for (int i = 0; i < count && children[i].bound < bestBelowLimit; ++i) {
        const int city = children[i].city;
        if (!branch(search, city, unvisited & ~cityBit(city), routeCost + matrix.innerLeg[last][city])) return false;
    }
    return true;
}

}  // namespace

int cheapestRouteBelow(FastSearch& search, int limit) {
    if (!search.tables.built) {
        BranchAndBound branchAndBound{search.matrix, search.tables, limit, search.tuning.branchesBeforeTables};
        if (branch(branchAndBound, 0, search.matrix.allButStart, 0)) return branchAndBound.bestBelowLimit;
        buildCompletionTables(search.tables, search.matrix);
    }
    return std::min(limit, cheapestCompletionBound(search.tables, search.matrix.allButStart, 0));
}
