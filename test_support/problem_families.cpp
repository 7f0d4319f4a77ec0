/*
 * Builds one test cost matrix per named family and lists the families with their names, groups and
 * descriptions. makeProblem chooses the builder: the adversarial families have builders of their
 * own, two of them starting from a twoLevel or nearLimit matrix and overwriting one entry; the
 * network families go to makeNetwork at the small or near-limit cost level; the rest go to
 * drawnFamily, which fills an int16_t matrix entry by entry. Every builder but unitHeavyChain
 * draws from the caller's generator.
 */
#include "test_support/problem_families.h"

#include <algorithm>
#include <array>

#include "test_support/network_families.h"
#include "test_support/random_draws.h"

namespace {

// One entry per family, 32 in all. allFamilies and familiesOf return them in this order, and
// familyInfo finds a family here by linear search, so any family passed to it must have an entry.
// The descriptions are text for people and are not checked against the builders.
constexpr std::array<FamilyInfo, 32> FAMILIES{{
    {Family::randomSmall, "random", FamilyGroup::general, "legs 1..800, every leg present"},
    {Family::sparse, "sparse", FamilyGroup::general, "legs 1..800, most legs absent"},
    {Family::negative, "negative", FamilyGroup::general, "legs 1..800 with entries -800..-1 on and off the diagonal"},
    {Family::nearLimit, "near-limit", FamilyGroup::general, "legs around 32767 / n, so that sums overflow late"},
    {Family::extreme, "extreme", FamilyGroup::general, "32767, -32768, 16384 and the like mixed with legs 1..2000"},
    {Family::twoLevel, "two-level", FamilyGroup::general,
     "legs 1..60 and 16300..16420, so that two large legs just overflow"},
    {Family::equal, "equal", FamilyGroup::general, "one cost for every leg: 1, or 1..40000 / n"},
    {Family::noReturn, "no-return", FamilyGroup::general, "legs 1..800, none back to city 1"},
    {Family::negativeDiagonal, "negative-diagonal", FamilyGroup::general, "legs 1..800, cost[1][1] in -800..-1"},
    {Family::equalRaisedClosing, "raised-closing", FamilyGroup::general,
     "every leg 1638, one closing leg raised past the limit"},
    {Family::unitHeavyChain, "unit-heavy-chain", FamilyGroup::adversarial,
     "every leg 1, cost[1][1] = -1, the legs n -> n-1 -> n-2 -> n-3 of 11000"},
    {Family::unitRouteHeavyLegs, "unit-route-heavy-legs", FamilyGroup::adversarial,
     "legs 1 or 16000, the route 1 -> 2 -> ... -> n -> 1 of 1s, one entry -1 or -2"},
    {Family::smallLargeNegativeClosing, "small-large-negative-closing", FamilyGroup::adversarial,
     "legs 1..20 and 9000..11000, one closing leg -1"},
    {Family::twoLevelNegativeDiagonal, "two-level-negative-diagonal", FamilyGroup::adversarial,
     "two-level, with one -1 on the diagonal"},
    {Family::cheapTwoCycles, "cheap-two-cycles", FamilyGroup::adversarial,
     "legs 1..5 both ways between paired cities, else 1200..2500, one leg 1"},
    {Family::nearestBothWays, "nearest-both-ways", FamilyGroup::sparseNetwork,
     "cities of a real problem, each with its 2..6 cheapest legs out and their reverses, legs 1..100"},
    {Family::nearestBothWaysNearLimit, "nearest-both-ways-near-limit", FamilyGroup::sparseNetwork,
     "nearest-both-ways with legs near 32767 / n"},
    {Family::nearestOneWay, "nearest-one-way", FamilyGroup::sparseNetwork,
     "cities of a real problem, each with its 2..6 cheapest legs out, legs 1..100"},
    {Family::nearestOneWayNearLimit, "nearest-one-way-near-limit", FamilyGroup::sparseNetwork,
     "nearest-one-way with legs near 32767 / n"},
    {Family::twoGateClusters, "two-gate-clusters", FamilyGroup::sparseNetwork,
     "dense clusters joined through two gates each, legs 1..100: a closed route usually"},
    {Family::twoGateClustersNearLimit, "two-gate-clusters-near-limit", FamilyGroup::sparseNetwork,
     "two-gate-clusters with legs near 32767 / n"},
    {Family::oneGateClusters, "one-gate-clusters", FamilyGroup::noRoute,
     "dense clusters joined through one gate each, legs 1..100: no closed route"},
    {Family::oneGateClustersNearLimit, "one-gate-clusters-near-limit", FamilyGroup::noRoute,
     "one-gate-clusters with legs near 32767 / n"},
    {Family::bridge, "bridge", FamilyGroup::noRoute,
     "two dense halves joined by one edge, legs 1..100: no closed route"},
    {Family::bridgeNearLimit, "bridge-near-limit", FamilyGroup::noRoute, "bridge with legs near 32767 / n"},
    {Family::cutCity, "cut-city", FamilyGroup::noRoute,
     "two dense parts that share one city, legs 1..100: no closed route"},
    {Family::cutCityNearLimit, "cut-city-near-limit", FamilyGroup::noRoute, "cut-city with legs near 32767 / n"},
    {Family::unbalancedBipartite, "unbalanced-bipartite", FamilyGroup::noRoute,
     "legs 1..100 only between two sides of different sizes: no closed route"},
    {Family::unbalancedBipartiteNearLimit, "unbalanced-bipartite-near-limit", FamilyGroup::noRoute,
     "unbalanced-bipartite with legs near 32767 / n"},
    {Family::cubicNoRoute, "cubic-no-route", FamilyGroup::noRoute,
     "the Petersen graph grown by triangles, or a smaller graph of degree 3 at most, legs 1..100: no closed route"},
    {Family::cubicNoRouteNearLimit, "cubic-no-route-near-limit", FamilyGroup::noRoute,
     "cubic-no-route with legs near 32767 / n"},
    {Family::nearLimitNegative, "near-limit-negative", FamilyGroup::adversarial,
     "near-limit, with one entry -1 or -2 on the diagonal, a closing leg or an inner leg"},
}};

int extremeCost(std::mt19937_64& random) {
    // Returns the entry at an index drawn from 0 to 11; the extreme family uses it for about half
    // its entries.
    static constexpr std::array<int, 12> VALUES{32767, -32768, 16384, 16383, -1, 1, 0, 2, 32766, 10923, 8192, 100};
    return VALUES[static_cast<std::size_t>(uniform(random, 0, VALUES.size() - 1))];
}

// Row-major index of a leg between 1-based cities: for n = 4, from 2 to 3 gives 1 * 4 + 2 = 6.
std::size_t at(int n, int from, int to) {
    return static_cast<std::size_t>((from - 1) * n + (to - 1));
}

// The legs n -> n-1 -> n-2 -> n-3 cost 11000, where those cities exist;
// every other leg costs 1, and cost[1][1] is -1.
Problem unitHeavyChain(int n) {
    // Draws nothing from the generator. With n = 5 the legs 5 -> 4, 4 -> 3 and 3 -> 2 cost 11000;
    // with n = 3 only 3 -> 2 and 2 -> 1 do, since i = 1 would need a city 0.
    return matrixOf(n, [n](int i, int j) {
        if (i == 1 && j == 1) return -1;
        if (i == j) return 0;
        return j == i - 1 && i >= n - 2 ? 11000 : 1;
    });
}

// An inner leg at random: into a city other than city 1, from another
// city; the entry of the cost matrix, from 0.
std::size_t innerLeg(int n, std::mt19937_64& random) {
    const int to = uniform(random, 2, n);
    int from = uniform(random, 1, n - 1);
    // from skips over to, so it is uniform over the n - 1 cities other than to and never lands on
    // the diagonal: for n = 4 and to = 3, draws 1, 2 and 3 give from 1, 2 and 4.
    if (from >= to) ++from;
    return at(n, from, to);
}

Problem unitRouteHeavyLegs(int n, std::mt19937_64& random) {
    Problem problem = matrixOf(n, [&random](int i, int j) { return i == j ? 0 : chance(random, 0.7) ? 1 : 16000; });
    // The route 1 -> 2 -> ... -> n -> 1 is then forced to 1s; city % n + 1 wraps city n back to
    // city 1.
    for (int city = 1; city <= n; ++city) problem.costs[at(n, city, city % n + 1)] = 1;
    // Exactly one negative entry goes in after the route: -1 on city 1's diagonal, -1 on a closing
    // leg into city 1 (from city n it overwrites the route's last leg), or -2 on an inner leg.
    switch (uniform(random, 0, 2)) {
        case 0: problem.costs[at(n, 1, 1)] = -1; break;
        case 1: problem.costs[at(n, uniform(random, 2, n), 1)] = -1; break;
        default: problem.costs[innerLeg(n, random)] = -2;
    }
    return problem;
}

Problem smallLargeNegativeClosing(int n, std::mt19937_64& random) {
    // The share of large legs is drawn once per problem, 5 to 40 %, and each off-diagonal leg then
    // takes 9000..11000 at that rate, else 1..20.
    const double largeShare = uniform(random, 5, 40) / 100.0;
    Problem problem = matrixOf(n, [&](int i, int j) {
        return i == j ? 0 : chance(random, largeShare) ? uniform(random, 9000, 11000) : uniform(random, 1, 20);
    });
    // One closing leg, from a city 2..n into city 1, becomes -1, replacing whatever cost was drawn
    // there.
    problem.costs[at(n, uniform(random, 2, n), 1)] = -1;
    return problem;
}

// Cities paired at random (one left alone when n is odd) with legs 1..5
// both ways within a pair; every other leg 1200..2500, then one leg 1.
Problem cheapTwoCycles(int n, std::mt19937_64& random) {
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int city = 1; city <= n; ++city) order[static_cast<std::size_t>(city - 1)] = city;
    std::shuffle(order.begin(), order.end(), random);
    // Indexed by city 1..n; 0 marks a city without a partner, and since no city is 0 it never
    // matches j below. For n = 5 and order 3, 1, 5, 2, 4 the pairs are 3-1 and 5-2, and city 4
    // stays alone.
    std::vector<int> partner(static_cast<std::size_t>(n + 1), 0);
    for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
        partner[static_cast<std::size_t>(order[k])] = order[k + 1];
        partner[static_cast<std::size_t>(order[k + 1])] = order[k];
    }
    Problem problem = matrixOf(n, [&](int i, int j) {
        if (i == j) return 0;
        return partner[static_cast<std::size_t>(i)] == j ? uniform(random, 1, 5) : uniform(random, 1200, 2500);
    });
    const int from = uniform(random, 1, n);
    // to skips over from, so the extra leg of cost 1 is off the diagonal; it may fall inside a
    // pair and replace its 1..5 cost.
    int to = uniform(random, 1, n - 1);
    if (to >= from) ++to;
    problem.costs[at(n, from, to)] = 1;
    return problem;
}

// The families drawn one entry at a time, and the equal ones; each problem
// begins with the same draws, so that earlier problems stay as they were.
Problem drawnFamily(Family family, int n, std::mt19937_64& random) {
    // Every problem draws its spread near the limit, whether it needs one or not.
    const CostRange near = nearLimitRange(n, random);
    // Only twoLevel reads this share of large legs, 5 to 40 %, yet it is drawn before the equal
    // branches return, so the draws after it keep their place in the stream.
    const double twoLevelShare = uniform(random, 5, 40) / 100.0;
    if (family == Family::equal) {
        // Half the problems cost 1 on every leg, the others a single cost from 1 to 40000 / n, for
        // example 1..2000 at n = 20.
        return everyLegEqual(n, static_cast<std::int16_t>(chance(random, 0.5) ? 1 : uniform(random, 1, 40000 / n)));
    }
    if (family == Family::equalRaisedClosing) {
        // A city 2..n and an amount 1..50 are passed to raisedClosingLeg; no matrix entry is drawn
        // here.
        const int city = uniform(random, 2, n);
        return raisedClosingLeg(n, city, uniform(random, 1, 50));
    }
    // Zero-filled; the loops below index it from 0 in row-major order, unlike at(), which takes
    // 1-based cities.
    Problem problem{static_cast<std::int16_t>(n), std::vector<std::int16_t>(static_cast<std::size_t>(n * n))};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            int cost = 0;
            const bool diagonal = i == j;
            switch (family) {
                case Family::randomSmall: cost = diagonal ? 0 : uniform(random, 1, 800); break;
                // || short-circuits, so the diagonal uses no chance draw; off it, about 60 % of
                // legs stay 0, the cost of an absent leg.
                case Family::sparse: cost = diagonal || chance(random, 0.6) ? 0 : uniform(random, 1, 800); break;
                case Family::negative:
                    // The 0.15 draw is made on the diagonal too, so diagonal entries can be
                    // negative here; otherwise they stay 0.
                    cost = chance(random, 0.15) ? uniform(random, -800, -1) : (diagonal ? 0 : uniform(random, 1, 800));
                    break;
                case Family::nearLimit: cost = diagonal ? 0 : uniform(random, near.low, near.high); break;
                case Family::extreme:
                    // There is no diagonal test, so diagonal entries also take an extreme value or
                    // 1..2000.
                    cost = chance(random, 0.5) ? extremeCost(random) : uniform(random, 1, 2000);
                    break;
                case Family::twoLevel:
                    cost = diagonal ? 0
                                    : (chance(random, twoLevelShare) ? uniform(random, 16300, 16420)
                                                                     : uniform(random, 1, 60));
                    break;
                // j == 0 is city 1's column here, so no leg into city 1 gets a cost.
                case Family::noReturn: cost = diagonal || j == 0 ? 0 : uniform(random, 1, 800); break;
                case Family::negativeDiagonal:
                    // Only city 1's diagonal entry, row 0, is negative.
                    cost = diagonal ? (i == 0 ? uniform(random, -800, -1) : 0) : uniform(random, 1, 800);
                    break;
                default: break;  // made whole above, or by their own builders
            }
            // Clamping bounds the narrowing to int16_t, so a cost outside its range would saturate
            // instead of wrapping.
            problem.costs[static_cast<std::size_t>(i * n + j)] =
                static_cast<std::int16_t>(std::clamp(cost, -32768, 32767));
        }
    }
    return problem;
}

}  // namespace

std::span<const FamilyInfo> allFamilies() {
    return FAMILIES;
}

const FamilyInfo& familyInfo(Family family) {
    // Linear search over the table; family must be one of its entries.
    return *std::find_if(FAMILIES.begin(), FAMILIES.end(),
                         [family](const FamilyInfo& info) { return info.family == family; });
}

std::vector<Family> familiesOf(FamilyGroup group) {
    std::vector<Family> families;
    for (const FamilyInfo& info : FAMILIES) {
        // Keeps the table's order.
        if (info.group == group) families.push_back(info.family);
    }
    return families;
}

bool isSparseOrNoRoute(Family family) {
    const FamilyGroup group = familyInfo(family).group;
    // True for the families in these two table groups; those in the general and adversarial groups
    // give false.
    return group == FamilyGroup::sparseNetwork || group == FamilyGroup::noRoute;
}

Problem makeProblem(Family family, int n, std::mt19937_64& random) {
    switch (family) {
        case Family::unitHeavyChain: return unitHeavyChain(n);
        case Family::unitRouteHeavyLegs: return unitRouteHeavyLegs(n, random);
        case Family::smallLargeNegativeClosing: return smallLargeNegativeClosing(n, random);
        case Family::twoLevelNegativeDiagonal: {
            // The twoLevel draws come first; then the diagonal entry of one city, 1..n, is
            // overwritten with -1.
            Problem problem = drawnFamily(Family::twoLevel, n, random);
            const int city = uniform(random, 1, n);
            problem.costs[at(n, city, city)] = -1;
            return problem;
        }
        case Family::cheapTwoCycles: return cheapTwoCycles(n, random);
        case Family::nearLimitNegative: {
            Problem problem = drawnFamily(Family::nearLimit, n, random);
            // -1 or -2, placed once: on the diagonal entry of any city, on a closing leg into city
            // 1, or on an inner leg.
            const auto value = static_cast<std::int16_t>(-uniform(random, 1, 2));
            switch (uniform(random, 0, 2)) {
                case 0: {
                    const int city = uniform(random, 1, n);
                    problem.costs[at(n, city, city)] = value;
                    break;
                }
                case 1: problem.costs[at(n, uniform(random, 2, n), 1)] = value; break;
                default: problem.costs[innerLeg(n, random)] = value;
            }
            return problem;
        }
        // Each network family maps to the network of the same shape: the plain name at
        // CostLevel::small, legs 1..100, and the NearLimit name at CostLevel::nearLimit.
        case Family::nearestBothWays: return makeNetwork(Network::nearestBothWays, CostLevel::small, n, random);
        case Family::nearestBothWaysNearLimit:
            return makeNetwork(Network::nearestBothWays, CostLevel::nearLimit, n, random);
        case Family::nearestOneWay: return makeNetwork(Network::nearestOneWay, CostLevel::small, n, random);
        case Family::nearestOneWayNearLimit:
            return makeNetwork(Network::nearestOneWay, CostLevel::nearLimit, n, random);
        case Family::twoGateClusters: return makeNetwork(Network::twoGateClusters, CostLevel::small, n, random);
        case Family::twoGateClustersNearLimit:
            return makeNetwork(Network::twoGateClusters, CostLevel::nearLimit, n, random);
        case Family::oneGateClusters: return makeNetwork(Network::oneGateClusters, CostLevel::small, n, random);
        case Family::oneGateClustersNearLimit:
            return makeNetwork(Network::oneGateClusters, CostLevel::nearLimit, n, random);
        case Family::bridge: return makeNetwork(Network::bridge, CostLevel::small, n, random);
        case Family::bridgeNearLimit: return makeNetwork(Network::bridge, CostLevel::nearLimit, n, random);
        case Family::cutCity: return makeNetwork(Network::cutCity, CostLevel::small, n, random);
        case Family::cutCityNearLimit: return makeNetwork(Network::cutCity, CostLevel::nearLimit, n, random);
        case Family::unbalancedBipartite: return makeNetwork(Network::unbalancedBipartite, CostLevel::small, n, random);
        case Family::unbalancedBipartiteNearLimit:
            return makeNetwork(Network::unbalancedBipartite, CostLevel::nearLimit, n, random);
        case Family::cubicNoRoute: return makeNetwork(Network::cubicNoRoute, CostLevel::small, n, random);
        case Family::cubicNoRouteNearLimit: return makeNetwork(Network::cubicNoRoute, CostLevel::nearLimit, n, random);
        case Family::randomSmall:
        case Family::sparse:
        case Family::negative:
        case Family::nearLimit:
        case Family::extreme:
        case Family::twoLevel:
        case Family::equal:
        case Family::noReturn:
        case Family::negativeDiagonal:
        case Family::equalRaisedClosing: break;
    }
    // The ten families listed just above are built in drawnFamily, entry by entry or as equal
    // matrices.
    return drawnFamily(family, n, random);
}
