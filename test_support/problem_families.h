// Generated problems by family, for the differential check of the fast
// search against the plain one, the benchmark and the hunt for slow inputs.
#pragma once

#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "test_support/problems.h"

enum class Family {
    randomSmall,         // costs 1..800, every leg present
    sparse,              // costs 1..800, most legs absent
    negative,            // small costs with negative entries on and off the diagonal
    nearLimit,           // costs around 32767 / n, so that sums overflow late
    extreme,             // 32767, -32768, 16384 and the like mixed with small costs
    twoLevel,            // small costs and costs near 16384, so that two large legs just overflow
    equal,               // one cost for every leg
    noReturn,            // no leg back to city 1
    negativeDiagonal,    // costs 1..800 with a negative entry on the diagonal
    equalRaisedClosing,  // every leg 1638, one closing leg raised past the limit
    // Built against the fast search's proofs: a negative entry weakens every
    // bound, and a few large legs defeat the upper bounds on completions.
    unitHeavyChain,             // every leg 1, cost[1][1] = -1, the legs n -> n-1 -> n-2 -> n-3 of 11000
    unitRouteHeavyLegs,         // legs 1 or 16000, the route 1 -> 2 -> ... -> n -> 1 of 1s, one entry -1 or -2
    smallLargeNegativeClosing,  // legs 1..20 and 9000..11000, one closing leg -1
    twoLevelNegativeDiagonal,   // two-level, with one -1 on the diagonal
    cheapTwoCycles,             // legs 1..5 both ways between paired cities, else 1200..2500, one leg 1
    // Sparse networks, and networks without a closed route from 3 cities
    // on: each shape of network_families.h with legs 1..100, then with
    // legs near 32767 / n.
    nearestBothWays,  // cities of a real problem, each with its 2..6 cheapest legs out and their reverses
    nearestBothWaysNearLimit,
    nearestOneWay,  // the same, without the reverses
    nearestOneWayNearLimit,
    twoGateClusters,  // dense clusters joined through two gates each: a closed route usually
    twoGateClustersNearLimit,
    oneGateClusters,  // dense clusters joined through one gate each: none
    oneGateClustersNearLimit,
    bridge,  // two dense halves joined by one edge: none
    bridgeNearLimit,
    cutCity,  // two dense parts that share one city: none
    cutCityNearLimit,
    unbalancedBipartite,  // legs only between two sides of different sizes: none
    unbalancedBipartiteNearLimit,
    cubicNoRoute,  // the Petersen graph grown by triangles, or a smaller graph of degree 3 at most: none
    cubicNoRouteNearLimit,
};

enum class FamilyGroup {
    general,        // random, sparse, ..., raised-closing
    adversarial,    // built against the fast search's proofs
    sparseNetwork,  // sparse networks, often with a closed route
    noRoute,        // networks without a closed route, from 3 cities on
};

struct FamilyInfo {
    Family family;
    std::string_view name;
    FamilyGroup group;
};

std::span<const FamilyInfo> allFamilies();
const FamilyInfo& familyInfo(Family family);

// The families of `group`, in the order of the enum.
std::vector<Family> familiesOf(FamilyGroup group);

// Whether `family` is a sparse network or one without a closed route.
bool isSparseOrNoRoute(Family family);

// A problem of `family` with `cityCount` cities (2 to 20). The problems a
// generator's state gives for a family stay as they were when families are
// added.
Problem makeProblem(Family family, int cityCount, std::mt19937_64& random);
