/*
 * Finds the cheapest closed route below a limit by depth-first branch and bound from city index 0,
 * with file-level state for the best cost and the remaining budget; if the budget runs out, the
 * completion tables are built and answer this and every later call.
 */
#include "solver/cheapest_route.h"

#include <algorithm>
#include <bit>

#include "solver/assignment_bound.h"
#include "solver/completion_tables.h"
#include "solver/search_tuning.h"

namespace {

// Starts at the caller's limit; a child whose bound is not below it is pruned.
int bestBelowLimit;
// Goes below zero once the budget is spent; branch then unwinds with false.
long branchesLeft;

struct Child {
    int city;
    // A lower bound on every route through this child.
    int bound;
};

// Depth-first branch and bound, the most promising child first; false once
// the budget is spent.
bool branch(const RouteMatrix& matrix, int last, CitySet unvisited, int routeCost) {
    if (--branchesLeft < 0) return false;
    if (unvisited == 0) {
        // A closing leg of 0 counts as none, so this route is dropped.
        const int leg = matrix.closingLeg[last];
        if (leg != 0) bestBelowLimit = std::min(bestBelowLimit, routeCost + leg);
        return true;
    }
    Child children[MAX_CITIES];
    int count = 0;
    if (completionTablesBuilt()) {
        for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
            const int city = std::countr_zero(rest);
            const int leg = matrix.innerLeg[last][city];
            if (leg == 0) continue;
            children[count++] =
                Child{city, routeCost + leg + cheapestCompletionBound(unvisited & ~cityBit(city), city)};
        }
    } else {
        const AssignmentBound bound = assignmentBound(matrix, unvisited, last);
        if (routeCost + bound.cost >= bestBelowLimit) return true;
        // The assignment is itself a completion, and it is below the best by the test above.
        if (bound.completesRoute) {
            bestBelowLimit = routeCost + bound.cost;
            return true;
        }
        for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
            const int city = std::countr_zero(rest);
            if (matrix.innerLeg[last][city] == 0) continue;
            // For routeCost 10, cost 30 and extraForNext[city] 4, the child's bound is 44.
            children[count++] = Child{city, routeCost + bound.cost + bound.extraForNext[city]};
        }
    }
    std::sort(children, children + count, [](const Child& a, const Child& b) { return a.bound < b.bound; });
    // Children are sorted by bound, so the first one not below the best ends the loop; the best
    // may fall as earlier children run.
    for (int i = 0; i < count && children[i].bound < bestBelowLimit; ++i) {
        const int city = children[i].city;
        if (!branch(matrix, city, unvisited & ~cityBit(city), routeCost + matrix.innerLeg[last][city])) return false;
    }
    return true;
}

}  // namespace

int cheapestRouteBelow(const RouteMatrix& matrix, int limit) {
    if (!completionTablesBuilt()) {
        bestBelowLimit = limit;
        branchesLeft = searchTuning.branchesBeforeTables;
        if (branch(matrix, 0, matrix.allButStart, 0)) return bestBelowLimit;
        // The search ran out, so its partial best is dropped and the tables answer instead.
        buildCompletionTables(matrix);
    }
    return std::min(limit, cheapestCompletionBound(matrix.allButStart, 0));
}
