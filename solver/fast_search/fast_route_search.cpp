// The search walks the plain search's tree in the same order and makes
// the same checks, and passes over the subtree of a node whose bound has
// passed only where soundness.md shows that walking it would change
// nothing (O5): no check can fail in it and no route in it is strictly
// cheaper than bestCost. Three ways to show it:
//  - a proof for the node: upper bounds on every sum formed below it
//    (O4, O10) and a lower bound on its routes (O7, O8);
//  - the node's state was walked in full before (O9);
//  - the search is settled: from a low enough bestCost on, no check can
//    fail below any node whose bound passes, and the result is the
//    cheapest route below bestCost, found by any means (O6).
// Where none applies the search descends exactly like the plain one, so
// its outcome never depends on a bound being strong, only on it being
// sound.
#include "solver/fast_search/fast_route_search.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "solver/check_sites.h"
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

// How far above bestCost the route cost of a node with up to `placesLeft`
// positions to fill may lie when its bound passes, at most (O4):
// routeCost <= bestCost - j * m for its j places, j >= 1.
int passingExcess(int placesLeft) {
    const int m = search.matrix.minEdgeCost;
    return m > 0 ? -m : placesLeft * -m;
}

// A lower bound on the cost of the legs that complete a route from `last`
// through every city of `unvisited` back to city 1 (a large value when no
// completion exists). Exact once the completion tables are built.
int completionLowerBound(CitySet unvisited, int last) {
    if (search.tables.built) return cheapestCompletionBound(search.tables, unvisited, last);
    return completionBound(search.matrix, unvisited, last);
}

// An upper bound on what any sum formed in the subtree of a node adds to
// the node's route cost, tight enough to tell whether the sums stay within
// 16 bits from routeCost.
int completionUpperBound(CitySet unvisited, int last, int routeCost) {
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
    // The largest leg into each city, and the largest closing leg, may come
    // from the same city; the dearest assignment takes each city once.
    if (routeCost + total + closing <= INT16_HIGHEST) return total + closing;
    return std::min(total + closing, largestCompletionSumBound(matrix, unvisited, last));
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

// The same below the node (last, unvisited, routeCost): a route through it
// that ends p -> y -> city 1 reaches p along a path from `last` through
// every unvisited city but y, whose cost the assignment bound bounds (O8).
bool endingCanBeEnteredBelow(int last, CitySet unvisited, int routeCost, int p, int y) {
    const RouteMatrix& matrix = search.matrix;
    const int path = pathBound(matrix, last, unvisited & ~cityBit(p) & ~cityBit(y), p);
    return path < NO_COMPLETION && routeCost + path <= search.bestSoFar - matrix.minEdgeCost;
}

void makeWalks() {
    const RouteMatrix& matrix = search.matrix;
    const int n = matrix.cityCount;
    auto& walk = search.cheapestWalk;
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) walk[0][v][w] = v == w ? 0 : NO_COMPLETION;
    }
    for (int s = 1; s < n; ++s) {
        for (int v = 0; v < n; ++v) {
            for (int w = 0; w < n; ++w) {
                int cheapest = NO_COMPLETION;
                for (int u = 0; u < n; ++u) {
                    const int leg = matrix.innerLeg[u][w];
                    if (leg != 0 && walk[s - 1][v][u] != NO_COMPLETION)
                        cheapest = std::min(cheapest, walk[s - 1][v][u] + leg);
                }
                walk[s][v][w] = cheapest;
            }
        }
    }
    search.walksMade = true;
}

// Whether a node whose last city is p can pass its bound with j places to
// fill below the node (from, routeCost) that has `places` places: reaching
// p then takes places - j legs from `from`, and costs at least the
// cheapest walk of that many legs (O10).
bool canPassBelow(int from, int routeCost, int places, int p, int j) {
    if (!search.walksMade) makeWalks();
    const int walk = search.cheapestWalk[places - j][from][p];
    return walk != NO_COMPLETION && routeCost + walk <= search.bestSoFar - j * search.matrix.minEdgeCost;
}

// The most places, 1 <= j < places, with which a node whose last city is p
// can pass below the node (from, routeCost); 0 when it never can.
int mostPlacesPassingBelow(int from, int routeCost, int places, int p) {
    for (int j = places - 1; j >= 1; --j) {
        if (canPassBelow(from, routeCost, places, p, j)) return j;
    }
    return 0;
}

// An upper bound on every sum formed in the loop of the node (last,
// unvisited, routeCost), whose bound has just passed, and anywhere below
// it, while bestCost stays as it is or falls (O1). No check can fail there
// when it is at most 32767.
int largestSumBelow(int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    const int byCompletions = routeCost + completionUpperBound(unvisited, last, routeCost);
    if (byCompletions <= INT16_HIGHEST) return byCompletions;
    const int m = matrix.minEdgeCost;
    const int places = std::popcount(unvisited);
    int largest = routeCost;
    // The node's own loop, whose sums are known exactly (O2).
    for (CitySet targets = unvisited; targets != 0; targets &= targets - 1) {
        const int y = std::countr_zero(targets);
        const int leg = matrix.innerLeg[last][y];
        if (leg == 0) continue;
        const int extended = routeCost + leg;
        largest = std::max(largest, extended);
        if (places > 1) largest = std::max(largest, (places - 1) * m + extended);
        if (places == 1 && matrix.closingLeg[y] != 0) largest = std::max(largest, extended + matrix.closingLeg[y]);
    }
    // Below it, a node whose last city is p and whose bound passes with j
    // places has a route cost of at most bestCost - j * m (O4), so its sums
    // are at most bestCost + passingExcess(j) plus a leg p -> y, plus y's
    // closing leg where y ends the route (j = 1). The extensions first:
    // they are cheap to bound, and where they may fail the dearer tests of
    // the closing legs are not needed.
    CitySet endingCities = 0;
    for (CitySet sources = unvisited; sources != 0 && largest <= INT16_HIGHEST; sources &= sources - 1) {
        const int p = std::countr_zero(sources);
        const int mostPlaces = mostPlacesPassingBelow(last, routeCost, places, p);
        if (mostPlaces == 0) continue;
        if (canPassBelow(last, routeCost, places, p, 1)) endingCities |= cityBit(p);
        const int reach = search.bestSoFar + passingExcess(mostPlaces);
        for (CitySet targets = unvisited & ~cityBit(p); targets != 0; targets &= targets - 1) {
            const int leg = matrix.innerLeg[p][std::countr_zero(targets)];
            if (leg != 0) largest = std::max(largest, reach + leg);
        }
    }
    for (CitySet sources = endingCities; sources != 0 && largest <= INT16_HIGHEST; sources &= sources - 1) {
        const int p = std::countr_zero(sources);
        for (CitySet targets = unvisited & ~cityBit(p); targets != 0; targets &= targets - 1) {
            const int y = std::countr_zero(targets);
            const int leg = matrix.innerLeg[p][y];
            const int closing = matrix.closingLeg[y];
            if (leg == 0 || closing <= 0) continue;
            const int closingSum = search.bestSoFar - m + leg + closing;
            if (closingSum > largest && endingCanBeEntered(p, y) &&
                (closingSum <= INT16_HIGHEST || endingCanBeEnteredBelow(last, unvisited, routeCost, p, y))) {
                largest = closingSum;
            }
        }
    }
    return std::min(largest, byCompletions);
}

// For the node (last, unvisited, routeCost), whose bound has just passed:
// an upper bound on the sums its subtree forms when it may be passed over
// (O5), nothing when it must be walked.
std::optional<int> largestSumIfProvenInert(int last, CitySet unvisited, int routeCost) {
    // The cheap proof of safety first: without it the subtree is entered
    // whatever the lower bound says.
    const int largestSum = largestSumBelow(last, unvisited, routeCost);
    if (largestSum > INT16_HIGHEST) return std::nullopt;
    if (routeCost + completionLowerBound(unvisited, last) < search.bestSoFar) return std::nullopt;
    return largestSum;
}

void reportPassOver(PassedOverSubtree::Reason reason, int last, CitySet unvisited, int routeCost) {
    if (search.audit == nullptr) return;
    const int n = search.matrix.cityCount;
    const CitySet everyCity = (CitySet{1} << n) - 1;
    search.audit(PassedOverSubtree{reason, everyCity & ~unvisited, last, n - std::popcount(unvisited) + 1, routeCost,
                                   search.bestSoFar});
}

// The loop of searchRoute at a node whose bound has passed, with the
// checks each candidate makes before its own loop: extending the route
// cost, then closing the route or computing the candidate's bound (O2).
// Returns an upper bound on every sum formed in the loop and below it
// (routeCost when it forms none); meaningful where bestCost did not fall.
int expand(int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = search.matrix;
    if (--search.expansionsLeft == 0 && !search.tables.built) buildCompletionTables(search.tables, matrix);
    const int placesAfter = std::popcount(unvisited) - 1;
    int largestSum = routeCost;
    for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
        const int city = std::countr_zero(rest);
        const int leg = matrix.innerLeg[last][city];
        if (leg == 0) continue;
        const int extended = routeCost + leg;
        if (extended > INT16_HIGHEST) endOnOverflow(Site::EXTEND_ROUTE_ADD);
        largestSum = std::max(largestSum, extended);
        const CitySet left = unvisited & ~cityBit(city);
        if (left == 0) {
            const int closing = matrix.closingLeg[city];
            if (closing == 0) continue;
            if (extended + closing > INT16_HIGHEST) endOnOverflow(Site::CLOSE_ROUTE_ADD);
            largestSum = std::max(largestSum, extended + closing);
            recordRoute(extended + closing);
            continue;
        }
        const int bound = placesAfter * matrix.minEdgeCost + extended;
        if (bound > INT16_HIGHEST) endOnOverflow(Site::BOUND_ROUTE_ADD);
        largestSum = std::max(largestSum, bound);
        if (bound > search.bestSoFar) continue;
        if (search.settled) {
            reportPassOver(PassedOverSubtree::Reason::settled, city, left, extended);
        } else if (const std::optional<int> remembered = largestSumIfInert(search.inertStates, left, city, extended)) {
            reportPassOver(PassedOverSubtree::Reason::rememberedInert, city, left, extended);
            largestSum = std::max(largestSum, *remembered);
        } else if (const std::optional<int> proven = largestSumIfProvenInert(city, left, extended)) {
            reportPassOver(PassedOverSubtree::Reason::provenInert, city, left, extended);
            largestSum = std::max(largestSum, *proven);
            rememberInert(search.inertStates, left, city, extended, *proven);
        } else {
            const int bestBefore = search.bestSoFar;
            const int below = expand(city, left, extended);
            largestSum = std::max(largestSum, below);
            if (search.bestSoFar == bestBefore) rememberInert(search.inertStates, left, city, extended, below);
        }
    }
    return largestSum;
}

// The largest sum any node whose bound passes can form, above bestCost,
// anywhere in the search (O6): its route cost exceeds bestCost by at most
// passingExcess(j) for its j places, plus a leg; at j = 1 plus the closing
// leg after it.
int largestExcessAnywhere() {
    const RouteMatrix& matrix = search.matrix;
    const int n = matrix.cityCount;
    int largestLeg = 0;
    int largestLastStep = 0;
    for (int w = 1; w < n; ++w) {
        largestLeg = std::max(largestLeg, search.largestLegInto[w]);
        largestLastStep = std::max(largestLastStep, search.largestLegInto[w] + std::max(matrix.closingLeg[w], 0));
    }
    return std::max(passingExcess(n - 1) + largestLeg, -matrix.minEdgeCost + largestLastStep);
}

// Copies the problem from the state record and derives what the proofs
// read: the largest legs, the settling cost, no tables, no walks, no path
// bounds and no remembered states.
void setUpSearch(const SearchTuning& tuning, PassOverAudit audit) {
    search.tuning = tuning;
    search.audit = audit;
    RouteMatrix& matrix = search.matrix;
    copyRouteMatrixFromState(matrix);
    search.tables.built = false;
    search.walksMade = false;
    startNewRun(search.inertStates);
    const int n = matrix.cityCount;
    const int boundStep = std::max(matrix.minEdgeCost, 0);
    for (int w = 0; w < n; ++w) {
        search.largestLegInto[w] = boundStep;
        for (int v = 0; v < n; ++v)
            search.largestLegInto[w] = std::max(search.largestLegInto[w], matrix.innerLeg[v][w]);
    }
    search.settlingCost = INT16_HIGHEST - largestExcessAnywhere();
    std::fill_n(&search.endingPathBound[0][0], MAX_CITIES * MAX_CITIES, NOT_YET_BOUNDED);
    search.expansionsLeft = tuning.expansionsBeforeTables;
    if (n <= tuning.eagerTableCities) buildCompletionTables(search.tables, matrix);
}

}  // namespace

void findBestRoute(const SearchTuning& tuning, PassOverAudit audit) {
    SolverState& state = solverState;
    // The first call's own checks, made as searchRoute(2) makes them: its
    // bound has the largest factor, so no later product can overflow (O2).
    // With fewer than two cities its loop is empty.
    if (!closeRouteOrPassBound(Int16{2}) || state.cityCount.value < 2) return;

    setUpSearch(tuning, audit);
    search.bestSoFar = state.bestCost.value;
    const int routeCost = state.routeCost.value;
    search.settled = search.bestSoFar <= search.settlingCost ||
                     routeCost + completionUpperBound(search.matrix.allButStart, 0, routeCost) <= INT16_HIGHEST;
    expand(0, search.matrix.allButStart, routeCost);
    if (search.settled) {
        search.bestSoFar =
            std::min(search.bestSoFar, routeCost + cheapestRouteBelow(search, search.bestSoFar - routeCost));
    }
    state.bestCost = int16FromChecked(search.bestSoFar);
}
