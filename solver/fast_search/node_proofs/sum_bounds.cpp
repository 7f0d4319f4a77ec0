#include "solver/fast_search/node_proofs/sum_bounds.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "runtime/int16.h"
#include "solver/fast_search/existence/certificates.h"
#include "solver/fast_search/node_proofs/assignment_bound.h"
#include "solver/fast_search/node_proofs/dearest_matchings.h"
#include "solver/fast_search/node_proofs/path_ceilings.h"

namespace {

// The search over every path below a node, cities left out, takes this
// share of a search's budget (a tuning): where it succeeds it mostly does
// within it, and where it fails, as it mostly does on bridge and two-gate
// networks near the 16-bit limit, a whole budget for each node spends what
// the narrower searches after it would prove with.
constexpr int EVERY_PATH_BUDGET_DIVISOR = 4;

// How far above the best cost the route cost of a node with up to
// `placesLeft` positions to fill may lie when its bound passes, at most
// (O4): routeCost <= bestCost - j * m for its j places, j >= 1.
int passingExcess(const RouteMatrix& matrix, int placesLeft) {
    const int m = matrix.minEdgeCost;
    return m > 0 ? -m : placesLeft * -m;
}

// One search for a path's exact cost, `search(problems, cost)`, within the
// prover's limits, counted with what it cost; whether it showed what it
// sought (not where the limits leave no search).
template <typename PathSearch>
bool searchPathExactly(Prover& prover, PathSearch search) {
    SumBounds& bounds = prover.bounds;
    const PathProofLimits& limits = prover.pathProofLimits;
    if (limits.problemsPerSearch == 0 || bounds.pathProofsWork >= limits.workInAll) return false;
    ++bounds.exactPathSearches;
    const Work before = bounds.exactPaths.work;
    const bool shown = search(limits.problemsPerSearch, bounds.exactPaths);
    const Work spent = bounds.exactPaths.work - before;
    bounds.work += spent;
    bounds.pathProofsWork += spent;
    if (shown) ++bounds.pathsShownExactly;
    return shown;
}

// Whether a route can end p -> y -> city 1 through a node p whose bound
// passes: p's route cost is then that of a path from city 1 through every
// city but y, and at most bestCost - m (O10). The least such path is
// bounded once per pair, when first asked, and kept. A pair with no such
// path has the bound NO_PATH, which exceeds every bestCost - m, so the test
// needs no case of its own.
bool endingCanBeEntered(Prover& prover, int p, int y) {
    SumBounds& bounds = prover.bounds;
    const RouteMatrix& matrix = prover.matrix;
    int& bound = bounds.endingPathBound[p][y];
    if (!holdsCity(bounds.endingBounded[p], y)) {
        const CitySet through = matrix.allButStart & ~cityBit(p) & ~cityBit(y);
        bound = pathBound(matrix, 0, through, p);
        ++bounds.pathSolves;
        bounds.work += assignmentWork(citiesIn(through) + 1);
        bounds.endingBounded[p] |= cityBit(y);
    }
    static_assert(NO_PATH > LARGEST_BEST_LESS_SMALLEST);
    return bound <= prover.bestCost - matrix.minEdgeCost;
}

// The same below the node (last, unvisited, routeCost): a route through it
// that ends p -> y -> city 1 reaches p along a path from `last` through
// every unvisited city but y, whose cost the assignment bound bounds (O8,
// O10). NO_PATH needs no case of its own here either: routeCost is not
// negative.
bool endingCanBeEnteredBelow(Prover& prover, int last, CitySet unvisited, int routeCost, int p, int y) {
    const RouteMatrix& matrix = prover.matrix;
    assert(routeCost >= 0);
    const int threshold = prover.bestCost - matrix.minEdgeCost - routeCost;
    // The completion assignments kept for the node's parent and for the
    // node bound the path at once, the parent's without a solve for the
    // node; only where neither is enough is the path's own problem solved,
    // from the node's solution, and the answer is the same either way.
    const NodeAssignment* parent = keptParentAssignment(prover.assignments, last, unvisited);
    if (parent != nullptr && childPathLowerBound(*parent, last, p, y) > threshold) {
        ++prover.bounds.pathsFromPotentials;
        return false;
    }
    const NodeAssignment& node = assignmentOf(prover.assignments, matrix, last, unvisited);
    if (pathLowerBound(node, p, y) > threshold) {
        ++prover.bounds.pathsFromPotentials;
        return false;
    }
    ++prover.bounds.pathSolves;
    prover.bounds.work += assignmentFromSolvedWork(node.problem.order - 2);
    if (pathBoundOf(node, p, y) > threshold) return false;
    // The path's exact cost, where the branch and bound finds it within its
    // budget: as much a lower bound as the assignment's (O10, O11).
    return !searchPathExactly(prover, [&](int problems, PathSearchCost& cost) {
        return everyPathCostsAtLeast(matrix, last, unvisited & ~cityBit(p) & ~cityBit(y), p, threshold + 1, problems,
                                     cost);
    });
}

void makeWalks(SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    auto& walk = bounds.cheapestWalk;
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) walk[v][w][0] = v == w ? 0 : NO_PATH;
    }
    for (int s = 1; s < n; ++s) {
        for (int v = 0; v < n; ++v) {
            for (int w = 0; w < n; ++w) {
                int cheapest = NO_PATH;
                for (int u = 0; u < n; ++u) {
                    const int leg = matrix.innerLeg[u][w];
                    if (leg != NO_LEG && walk[v][u][s - 1] != NO_PATH)
                        cheapest = std::min(cheapest, walk[v][u][s - 1] + leg);
                }
                walk[v][w][s] = cheapest;
            }
        }
    }
    bounds.walksMade = true;
    bounds.work += Work{n} * n * n * n;
}

// Whether a node whose last city is p can pass its bound with j places to
// fill below the node (from, routeCost) that has `places` places: reaching
// p then takes places - j legs from `from`, and costs at least the
// cheapest walk of that many legs (O10). `walks` are the walks from `from`
// to p by their number of legs; the walks must be made.
bool canPassBelow(const Prover& prover, const int* walks, int routeCost, int places, int j) {
    assert(j >= 1 && j < places && places < MAX_CITIES);
    const int walk = walks[places - j];
    return walk != NO_PATH && routeCost + walk <= prover.bestCost - j * prover.matrix.minEdgeCost;
}

// Whether a route can still be completed below the node (last, unvisited):
// where none can, no closing sum is formed there (O13, O16).
bool routeMayCloseBelow(const Prover& prover, int last, CitySet unvisited) {
    if (!prover.routeMayExist) return false;
    return !prover.completions.built || completionExists(prover.completions, unvisited, last);
}

// The most places, 1 <= j < places, with which a node whose last city is p
// can pass below the node (from, routeCost); 0 when it never can.
int mostPlacesPassingBelow(const Prover& prover, const int* walks, int routeCost, int places) {
    for (int j = places - 1; j >= 1; --j) {
        if (canPassBelow(prover, walks, routeCost, places, j)) return j;
    }
    return 0;
}

// Sorts `count` cities by weightOf(city), dearest first, equals in the
// order of their cities: the same order a stable sort of ascending cities
// gives, without the buffer it allocates.
template <typename WeightOf>
void sortDearestFirst(std::uint8_t* cities, int count, WeightOf weightOf) {
    std::sort(cities, cities + count, [&](int a, int b) {
        const int weightA = weightOf(a);
        const int weightB = weightOf(b);
        return weightA != weightB ? weightA > weightB : a < b;
    });
}

// Orders the columns of each row of the dearest completion problem, dearest
// first; the return is city 1's column.
void orderDearestFirst(SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    for (int from = 0; from < n; ++from) {
        std::uint8_t* columns = bounds.dearestFirst[from];
        int weight[MAX_CITIES];
        for (int to = 0; to < n; ++to) {
            columns[to] = static_cast<std::uint8_t>(to);
            weight[to] = completionSumWeight(matrix, from, true, to == 0 ? -1 : to);
        }
        sortDearestFirst(columns, n, [&](int to) { return weight[to]; });
    }
}

// Orders every city by its largest leg in, and by its largest leg out, each
// dearest first (SumBounds).
void orderByLargestLegs(SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    int largestOut[MAX_CITIES];
    for (int v = 0; v < n; ++v) {
        largestOut[v] = *std::max_element(matrix.innerLeg[v], matrix.innerLeg[v] + n);
        bounds.byLargestLegInto[v] = static_cast<std::uint8_t>(v);
        bounds.byLargestLegOut[v] = static_cast<std::uint8_t>(v);
    }
    const int* into = bounds.largestLegInto;
    sortDearestFirst(bounds.byLargestLegInto, n, [&](int v) { return into[v]; });
    sortDearestFirst(bounds.byLargestLegOut, n, [&](int v) { return largestOut[v]; });
}

// Orders the legs and endings of each city but city 1, and the legs into
// each, dearest first (SumBounds).
void orderLegsDearestFirst(SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    for (int p = 1; p < n; ++p) {
        std::uint8_t* legs = bounds.dearestLegFirst[p];
        std::uint8_t* endings = bounds.dearestEndingFirst[p];
        int legCount = 0;
        int endingCount = 0;
        for (int y = 1; y < n; ++y) {
            if (y == p) continue;
            legs[legCount++] = static_cast<std::uint8_t>(y);
            if (matrix.innerLeg[p][y] != NO_LEG && matrix.closingLeg[y] > 0) {
                endings[endingCount++] = static_cast<std::uint8_t>(y);
            }
        }
        const int* leg = matrix.innerLeg[p];
        sortDearestFirst(legs, legCount, [&](int y) { return leg[y]; });
        sortDearestFirst(endings, endingCount, [&](int y) { return leg[y] + matrix.closingLeg[y]; });
        bounds.endingCount[p] = endingCount;
    }
    for (int y = 1; y < n; ++y) {
        std::uint8_t* sources = bounds.dearestSourceFirst[y];
        int count = 0;
        for (int p = 0; p < n; ++p) {
            if (matrix.innerLeg[p][y] != NO_LEG) sources[count++] = static_cast<std::uint8_t>(p);
        }
        sortDearestFirst(sources, count, [&](int p) { return matrix.innerLeg[p][y]; });
        bounds.sourceCount[y] = count;
    }
}

// The weight of some assignment of the dearest completion problem of the
// node (last, unvisited), found greedily: the last city's row takes its
// dearest column, then each other row in turn the dearest column left,
// with the weights of largestCompletionSumBound. Any assignment weighs at
// most the dearest (O8).
int someCompletionSum(const SumBounds& bounds, const RouteMatrix& matrix, CitySet unvisited, int last, bool closes) {
    // The columns left, with the return as city 1's bit: city 1 is never
    // unvisited.
    CitySet open = unvisited | cityBit(0);
    // The first row's return weighs differently from the order's.
    int taken = 0;
    int total = completionSumWeight(matrix, last, false, -1);
    for (const int to : citiesOf(unvisited)) {
        const int weight = completionSumWeight(matrix, last, false, to);
        if (weight > total) {
            total = weight;
            taken = to;
        }
    }
    open &= ~cityBit(taken);
    for (const int from : citiesOf(unvisited)) {
        // As many columns as rows are left, so some column stays open.
        const std::uint8_t* column = bounds.dearestFirst[from];
        while (!holdsCity(open, *column)) ++column;
        total += completionSumWeight(matrix, from, closes, *column == 0 ? -1 : *column);
        open &= ~cityBit(*column);
    }
    return total;
}

// The largest sum any node whose bound passes can form, above the best
// cost, anywhere in the search (O6): its route cost exceeds the best cost
// by at most passingExcess(j) for its j places, plus a leg; at j = 1 plus
// the closing leg after it.
int largestExcessAnywhere(const SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    int largestLeg = 0;
    int largestLastStep = 0;
    for (int w = 1; w < n; ++w) {
        largestLeg = std::max(largestLeg, bounds.largestLegInto[w]);
        largestLastStep = std::max(largestLastStep, bounds.largestLegInto[w] + std::max(matrix.closingLeg[w], 0));
    }
    return std::max(passingExcess(matrix, n - 1) + largestLeg, -matrix.minEdgeCost + largestLastStep);
}

}  // namespace

void prepareSumBounds(SumBounds& bounds, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    assert(n >= 2 && n <= MAX_CITIES);
    const int boundStep = std::max(matrix.minEdgeCost, 0);
    for (int w = 0; w < n; ++w) {
        bounds.largestLegInto[w] = boundStep;
        for (int v = 0; v < n; ++v)
            bounds.largestLegInto[w] = std::max(bounds.largestLegInto[w], matrix.innerLeg[v][w]);
    }
    bounds.settlingCost = INT16_HIGHEST - largestExcessAnywhere(bounds, matrix);
    bounds.fewLegs = !routeSurelyExists(matrix);
    orderByLargestLegs(bounds, matrix);
    orderDearestFirst(bounds, matrix);
    orderLegsDearestFirst(bounds, matrix);
    std::fill_n(bounds.endingBounded, MAX_CITIES, CitySet{0});
    bounds.walksMade = false;
    bounds.dearestSolves = 0;
    bounds.dearestSkipped = 0;
    bounds.pathSolves = 0;
    bounds.pathsFromPotentials = 0;
    bounds.matchingsMade = 0;
    bounds.sparedByReach = 0;
    bounds.exactPathSearches = 0;
    bounds.pathsShownExactly = 0;
    bounds.exactPaths = PathSearchCost{};
    bounds.pathProofsWork = 0;
    bounds.work = 0;
}

int completionUpperBound(Prover& prover, CitySet unvisited, int last, int routeCost) {
    SumBounds& bounds = prover.bounds;
    const RouteMatrix& matrix = prover.matrix;
    const CompletionTables& tables = prover.tables;
    if (tables.largestBuilt) return largestCompletionBound(tables, unvisited, last);
    if (unvisited == 0) return std::max(matrix.closingLeg[last], 0);
    const bool closes = routeMayCloseBelow(prover, last, unvisited);
    int total = 0;
    int closing = 0;
    for (const int city : citiesOf(unvisited)) {
        total += bounds.largestLegInto[city];
        if (closes) closing = std::max(closing, matrix.closingLeg[city]);
    }
    // The largest leg into each city, and the largest closing leg, may come
    // from the same city; the dearest assignment takes each city once (O8).
    if (routeCost + total + closing <= INT16_HIGHEST) return total + closing;
    // Where some assignment already passes 32767 from routeCost, so does
    // the dearest: its solve would show nothing.
    bounds.work += greedyAssignmentWork(citiesIn(unvisited) + 1);
    if (routeCost + someCompletionSum(bounds, matrix, unvisited, last, closes) > INT16_HIGHEST) {
        ++bounds.dearestSkipped;
        return total + closing;
    }
    ++bounds.dearestSolves;
    bounds.work += assignmentWork(citiesIn(unvisited) + 1);
    return std::min(total + closing, largestCompletionSumBound(matrix, unvisited, last, closes));
}

int largestSumBelow(Prover& prover, int last, CitySet unvisited, int routeCost) {
    const RouteMatrix& matrix = prover.matrix;
    const int bestCost = prover.bestCost;
    const int byCompletions = routeCost + completionUpperBound(prover, unvisited, last, routeCost);
    if (byCompletions <= INT16_HIGHEST) return byCompletions;
    const int m = matrix.minEdgeCost;
    const int places = citiesIn(unvisited);
    // Where the closing reach is built, it tells at once whether any ending
    // whose closing sum may pass 32767 is entered below the node (O19):
    // where none is, those endings are passed below; where one is and the
    // endings open now are those the figure was built for, one of them is
    // entered, which the endings below would find too (a route closes below
    // the node, and every bound on the way there admits the path), so the
    // sums are not bounded, and nothing more is tried.
    bool openEndingsPassed = false;
    const ClosingReach& reach = prover.closingReach;
    if (reach.built && last != 0 && places >= 2) {
        assert(bestCost <= reach.builtAtBest);
        const int path = cheapestOpenEndingPath(reach, prover.tables, unvisited, last);
        openEndingsPassed = routeCost + path > bestCost - m;
        // What the reach spares there: at least the bound on the path to an
        // open ending solved from the node's assignment.
        if (openEndingsPassed) prover.bounds.sparedByReach += assignmentFromSolvedWork(places);
        if (!openEndingsPassed && bestCost >= reach.sameEndingsDownTo) return NO_PATH;
    }
    int largest = routeCost;
    // The node's own loop, whose sums are known exactly (O2).
    for (const int y : citiesOf(unvisited)) {
        const int leg = matrix.innerLeg[last][y];
        if (leg == NO_LEG) continue;
        const int extended = routeCost + leg;
        largest = std::max(largest, extended);
        if (places > 1) largest = std::max(largest, (places - 1) * m + extended);
        if (places == 1 && matrix.closingLeg[y] != NO_LEG) largest = std::max(largest, extended + matrix.closingLeg[y]);
    }
    // Below it, a node whose last city is p and whose bound passes with j
    // places has a route cost of at most bestCost - j * m (O4), so its sums
    // are at most bestCost + passingExcess(j) plus a leg p -> y, plus y's
    // closing leg where y ends the route (j = 1). The extensions first:
    // they are cheap to bound, and where they may fail the dearer tests of
    // the closing legs are not needed.
    if (!prover.bounds.walksMade) makeWalks(prover.bounds, matrix);
    // Where no route can be completed below the node, only the extensions
    // and the bounds after them can pass 32767. Where they do from the
    // threshold, the route cost at which a node p with j places is reached
    // is also at most routeCost plus the path ceiling (O10), made once per
    // node, when first needed; its largest leg forms the extension, and for
    // j >= 2 the next node's bound, (j - 1) * m above it where m > 0. Where
    // that too passes 32767, the extension ends a path of |U| - j + 1 legs
    // from `last`, at most the dearest pairing of that many pairs (O10),
    // made once per node, when first needed. Where routes can be
    // completed, the closing sums mostly decide, and the ceilings are worth
    // their cost only where legs are few.
    const bool closes = routeMayCloseBelow(prover, last, unvisited);
    PathCeilings ceilings;
    bool ceilingsMade = false;
    DearestMatchings matchings;
    bool matchingsMade = false;
    // No bound where the pairings are past their limit.
    constexpr int NO_BOUND = std::numeric_limits<int>::max();
    const auto pairingSum = [&](int j) {
        if (!matchingsMade) {
            SumBounds& bounds = prover.bounds;
            if (bounds.pathProofsWork >= prover.pathProofLimits.workInAll) return NO_BOUND;
            makeDearestMatchings(matchings, matrix, last, unvisited);
            bounds.work += dearestMatchingsWork(places);
            bounds.pathProofsWork += dearestMatchingsWork(places);
            ++bounds.matchingsMade;
            matchingsMade = true;
        }
        const int weight = matchings.weightOf[places - j + 1];
        // No path of that many legs: the node is never reached.
        if (weight == NO_PAIRING) return routeCost;
        return routeCost + weight + (j - 1) * std::max(m, 0);
    };
    // With one place left, the extension ends a path through every
    // unvisited city; with two, one through every unvisited city but one,
    // whichever, and the next bound adds max(m, 0). The exact dearest cost
    // of those paths the branch and bound may show to keep the sums within
    // 16 bits from routeCost (O10, O11); sought once per node and number of
    // places, where the pairings fall short.
    enum class FullPaths { unknown, withinLimit, notShown };
    FullPaths fullPaths[2] = {FullPaths::unknown, FullPaths::unknown};
    const auto fullPathsShown = [&](CitySet cities, int ceiling) {
        return searchPathExactly(prover, [&](int problems, PathSearchCost& cost) {
            return everyFullPathCostsAtMost(matrix, last, cities, ceiling, problems, cost);
        });
    };
    const auto fullPathsWithinLimit = [&](int j) {
        assert(j == 1 || j == 2);
        FullPaths& known = fullPaths[j - 1];
        if (known == FullPaths::unknown) {
            bool shown = true;
            if (j == 1) {
                shown = fullPathsShown(unvisited, INT16_HIGHEST - routeCost);
            } else {
                for (const int left : citiesOf(unvisited)) {
                    shown = fullPathsShown(unvisited & ~cityBit(left), INT16_HIGHEST - routeCost - std::max(m, 0));
                    if (!shown) break;
                }
            }
            known = shown ? FullPaths::withinLimit : FullPaths::notShown;
        }
        return known == FullPaths::withinLimit;
    };
    // With three places or more, the extension ends a path through
    // |U| - j + 1 of the unvisited cities, and the next bound adds max(m, 0)
    // for each of the j - 1 it leaves out: the dearest of those sums, for
    // every number of places at once, the branch and bound may show to keep
    // within 16 bits from routeCost (O10, O18); sought once per node, where
    // the pairings fall short and the full paths of one and two places are
    // shown to keep within it: those are among the paths it covers, so
    // where they are not shown, it mostly is not either, for a search that
    // mostly runs out of its budget.
    FullPaths everyPath = FullPaths::unknown;
    const auto everyPathWithinLimit = [&] {
        if (everyPath == FullPaths::unknown) {
            const bool shown = searchPathExactly(prover, [&](int problems, PathSearchCost& cost) {
                return everyPathFromCostsAtMost(matrix, last, unvisited, INT16_HIGHEST - routeCost, std::max(m, 0),
                                                std::max(1, problems / EVERY_PATH_BUDGET_DIVISOR), cost);
            });
            everyPath = shown ? FullPaths::withinLimit : FullPaths::notShown;
        }
        return everyPath == FullPaths::withinLimit;
    };
    const auto ceilingSum = [&](int p, const int* walks, int mostPlaces, int largestLeg) {
        if (!ceilingsMade) {
            makePathCeilings(ceilings, prover.bounds, matrix, last, unvisited);
            prover.bounds.work += pathCeilingsWork(places);
            ceilingsMade = true;
        }
        int sum = 0;
        for (int j = mostPlaces; j >= 1; --j) {
            if (!canPassBelow(prover, walks, routeCost, places, j)) continue;
            const int reached = std::min(bestCost - j * m, routeCost + pathCeiling(ceilings, places - j, p));
            int jSum = reached + largestLeg + (j - 1) * std::max(m, 0);
            if (jSum > INT16_HIGHEST) jSum = std::min(jSum, pairingSum(j));
            if (jSum > INT16_HIGHEST && j <= 2 && fullPathsWithinLimit(j)) jSum = INT16_HIGHEST;
            if (jSum > INT16_HIGHEST && j >= 3 && fullPathsWithinLimit(1) && fullPathsWithinLimit(2) &&
                everyPathWithinLimit()) {
                jSum = INT16_HIGHEST;
            }
            sum = std::max(sum, jSum);
        }
        return sum;
    };
    CitySet endingCities = 0;
    for (const int p : citiesOf(unvisited)) {
        if (largest > INT16_HIGHEST) break;
        const int* walks = prover.bounds.cheapestWalk[last][p];
        const int mostPlaces = mostPlacesPassingBelow(prover, walks, routeCost, places);
        if (mostPlaces == 0) continue;
        if (canPassBelow(prover, walks, routeCost, places, 1)) endingCities |= cityBit(p);
        const int leg = largestLegFrom(prover.bounds, matrix, p, unvisited & ~cityBit(p));
        if (leg == NO_LEG) continue;
        const int atThreshold = bestCost + passingExcess(matrix, mostPlaces) + leg;
        largest = std::max(largest, atThreshold <= INT16_HIGHEST || (closes && !prover.bounds.fewLegs)
                                        ? atThreshold
                                        : ceilingSum(p, walks, mostPlaces, leg));
    }
    // The endings of each city p, dearest first: once one can no longer
    // raise the bound, neither can those after it. Where no route can be
    // completed below the node, none is formed.
    if (!closes) endingCities = 0;
    for (const int p : citiesOf(endingCities)) {
        if (largest > INT16_HIGHEST) break;
        const std::uint8_t* endings = prover.bounds.dearestEndingFirst[p];
        for (int i = 0; i < prover.bounds.endingCount[p]; ++i) {
            const int y = endings[i];
            if (!holdsCity(unvisited, y)) continue;
            const int closingSum = bestCost - m + matrix.innerLeg[p][y] + matrix.closingLeg[y];
            if (closingSum > INT16_HIGHEST && openEndingsPassed) continue;
            if (closingSum <= largest) break;
            if (endingCanBeEntered(prover, p, y) &&
                (closingSum <= INT16_HIGHEST || endingCanBeEnteredBelow(prover, last, unvisited, routeCost, p, y))) {
                largest = closingSum;
                break;
            }
        }
    }
    return std::min(largest, byCompletions);
}

int largestLegFrom(const SumBounds& bounds, const RouteMatrix& matrix, int p, CitySet set) {
    assert(p >= 1 && !holdsCity(set, p) && !holdsCity(set, 0));
    const std::uint8_t* legs = bounds.dearestLegFirst[p];
    for (int i = 0; i < matrix.cityCount - 2; ++i) {
        if (holdsCity(set, legs[i])) return matrix.innerLeg[p][legs[i]];
    }
    return NO_LEG;
}
