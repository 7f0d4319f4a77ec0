// A subtree below a node whose bound has passed may be passed over when
//  1. no closed route in it is strictly cheaper than bestCost (so bestCost,
//     and with it every later prune, evolves as in the plain search), and
//  2. no check can fail on the nodes the plain search would enter there.
// For 2, every sum formed below the node is its route cost plus a partial
// completion, which an upper bound on completions covers. With
// minEdgeCost m > 0 there is a second proof: a node is entered only when
// its parent's bound passed, so its parent's route cost is at most
// bestCost - j * m with j >= 1 legs to place, and every sum below it is at
// most bestCost - m + (a leg p -> y into an unvisited city y) + max(0, y's
// closing leg), the closing leg only where a route can end p -> y at all
// with p's bound passing. Once bestCost is small enough for that to fit
// everywhere, nothing below any later bound check can fail: the search is
// settled, its result is the cheapest route, and only the checks on the
// pending loops of the current path are still made one by one.
//
// Where no proof is found the search descends exactly like the plain one,
// so its outcome never depends on a bound being strong, only on it being
// sound.
#include "solver/fast_search/fast_route_search.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "solver/fast_search/assignment_bound.h"
#include "solver/fast_search/cheapest_route.h"
#include "solver/fast_search/fast_search.h"
#include "solver/route_search.h"

namespace {

FastSearch search;

void recordRoute(int cost) {
    if (cost < search.bestSoFar) {
        search.bestSoFar = cost;
        if (search.bestSoFar <= search.settlingCost) search.settled = true;
    }
}

// A lower bound on the cost of the legs that complete a route from `last`
// through every city of `unvisited` back to city 1 (a large value when no
// completion exists). Exact once the completion tables are built.
int completionLowerBound(CitySet unvisited, int last) {
    if (search.tables.built) return cheapestCompletionBound(search.tables, unvisited, last);
    return assignmentBound(search.matrix, unvisited, last).cost;
}

// An upper bound on what any sum formed in the subtree of a node adds to
// the node's route cost.
int completionUpperBound(CitySet unvisited, int last) {
    const RouteMatrix& matrix = search.matrix;
    if (search.tables.built) return largestCompletionBound(search.tables, unvisited, last);
    if (unvisited == 0) return std::max(matrix.closingLeg[last], 0);
    int total = 0;
    int closing = 0;
    for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
        const int city = std::countr_zero(rest);
        total += search.largestLegInto[city];
        closing = std::max(closing, matrix.closingLeg[city]);
    }
    return total + closing;
}

// Whether a route can end p -> y -> city 1 through a node p whose bound
// passes: p's route cost is then that of a path from city 1 through every
// city but y, and at most bestCost - m. The least such path is bounded once
// per pair, when first asked, and kept.
bool endingCanBeEntered(int p, int y) {
    const RouteMatrix& matrix = search.matrix;
    int& bound = search.endingPathBound[p][y];
    if (bound == NOT_YET_BOUNDED) bound = pathBound(matrix, 0, matrix.allButStart & ~cityBit(p) & ~cityBit(y), p);
    return bound <= search.bestSoFar - matrix.minEdgeCost;
}

// Whether no check can fail below the node (last, unvisited, routeCost),
// whose bound has just passed, while bestCost stays as it is.
bool checksCannotFailBelow(int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    if (routeCost + completionUpperBound(unvisited, last) <= INT16_HIGHEST) return true;
    if (matrix.minEdgeCost <= 0) return false;
    // Below here a node p whose bound passes has a route cost of at most
    // bestCost - j * m, j >= 1, so its sums are at most bestCost - m plus a
    // leg p -> y, plus y's closing leg when y ends the route.
    const int allowance = INT16_HIGHEST - (search.bestSoFar - matrix.minEdgeCost);
    const CitySet sources = unvisited | cityBit(last);
    for (CitySet targets = unvisited; targets != 0; targets &= targets - 1) {
        const int y = std::countr_zero(targets);
        const int closing = std::max(matrix.closingLeg[y], 0);
        for (CitySet from = sources & ~cityBit(y); from != 0; from &= from - 1) {
            const int p = std::countr_zero(from);
            const int leg = matrix.innerLeg[p][y];
            if (leg > allowance) return false;
            if (leg != 0 && leg + closing > allowance && endingCanBeEntered(p, y)) return false;
        }
    }
    return true;
}

// Whether the subtree below the node (last, unvisited, routeCost), whose
// bound has just passed, may be passed over; see the top of this file.
bool subtreeIsInert(int last, CitySet unvisited, int routeCost) {
    // The cheap proof of safety first: without it the subtree is entered
    // whatever the lower bound says.
    return checksCannotFailBelow(last, unvisited, routeCost) &&
           routeCost + completionLowerBound(unvisited, last) >= search.bestSoFar;
}

// The loop of searchRoute at a node whose bound has passed, with the
// checks each candidate makes before its own loop: extending the route
// cost, then closing the route or computing the candidate's bound.
void expand(int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    if (--search.expansionsLeft == 0 && !search.tables.built) buildCompletionTables(search.tables, matrix);
    const int placesAfter = std::popcount(unvisited) - 1;
    for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
        const int city = std::countr_zero(rest);
        const int leg = matrix.innerLeg[last][city];
        if (leg == 0) continue;
        const int extended = routeCost + leg;
        if (extended > INT16_HIGHEST) endOnOverflow(Site::EXTEND_ROUTE_ADD);
        const CitySet left = unvisited & ~cityBit(city);
        if (left == 0) {
            const int closing = matrix.closingLeg[city];
            if (closing == 0) continue;
            if (extended + closing > INT16_HIGHEST) endOnOverflow(Site::CLOSE_ROUTE_ADD);
            recordRoute(extended + closing);
            continue;
        }
        const int bound = placesAfter * matrix.minEdgeCost + extended;
        if (bound > INT16_HIGHEST) endOnOverflow(Site::BOUND_ROUTE_ADD);
        if (bound > search.bestSoFar || search.settled || subtreeIsInert(city, left, extended)) continue;
        expand(city, left, extended);
    }
}

// Copies the problem from the state record and derives what the proofs
// read: the largest legs, the settling cost, no tables and no path bounds.
void setUpSearch(const SearchTuning& tuning) {
    search.tuning = tuning;
    RouteMatrix& matrix = search.matrix;
    copyRouteMatrixFromState(matrix);
    search.tables.built = false;
    const int n = matrix.cityCount;
    const int boundStep = std::max(matrix.minEdgeCost, 0);
    // The largest last step of a route: a leg into a city, then its closing
    // leg (see checksCannotFailBelow).
    int largestStep = 0;
    for (int w = 0; w < n; ++w) {
        search.largestLegInto[w] = boundStep;
        for (int v = 0; v < n; ++v)
            search.largestLegInto[w] = std::max(search.largestLegInto[w], matrix.innerLeg[v][w]);
        if (w > 0) largestStep = std::max(largestStep, search.largestLegInto[w] + std::max(matrix.closingLeg[w], 0));
    }
    search.settlingCost = matrix.minEdgeCost > 0 ? INT16_HIGHEST + matrix.minEdgeCost - largestStep : INT_MIN;
    std::fill_n(&search.endingPathBound[0][0], MAX_CITIES * MAX_CITIES, NOT_YET_BOUNDED);
    search.expansionsLeft = tuning.expansionsBeforeTables;
    if (n <= tuning.eagerTableCities) buildCompletionTables(search.tables, matrix);
}

}  // namespace

void findBestRoute(const SearchTuning& tuning) {
    SolverState& state = solverState;
    // The first call's own checks, made as searchRoute(2) makes them: its
    // bound has the largest factor, so no later product can overflow. With
    // fewer than two cities its loop is empty.
    if (!closeRouteOrPassBound(Int16{2}) || state.cityCount.value < 2) return;

    setUpSearch(tuning);
    search.bestSoFar = state.bestCost.value;
    const int routeCost = state.routeCost.value;
    search.settled = search.bestSoFar <= search.settlingCost ||
                     routeCost + completionUpperBound(search.matrix.allButStart, 0) <= INT16_HIGHEST;
    expand(0, search.matrix.allButStart, routeCost);
    if (search.settled) {
        search.bestSoFar =
            std::min(search.bestSoFar, routeCost + cheapestRouteBelow(search, search.bestSoFar - routeCost));
    }
    state.bestCost = int16FromChecked(search.bestSoFar);
}
