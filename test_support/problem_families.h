// Generated problems by family, for the differential check of the fast
// search against the plain one, the benchmark and the hunt for slow inputs.
#pragma once

#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "test_support/problems.h"

// What each family's problems are like is its description in FAMILIES
// (problem_families.cpp), which the benchmark prints beside its rows.
enum class Family {
    randomSmall,
    sparse,
    negative,
    nearLimit,
    extreme,
    twoLevel,
    equal,
    noReturn,
    negativeDiagonal,
    equalRaisedClosing,
    // Built against the fast search's proofs: a negative entry weakens every
    // bound, and a few large legs defeat the upper bounds on completions.
    unitHeavyChain,
    unitRouteHeavyLegs,
    smallLargeNegativeClosing,
    twoLevelNegativeDiagonal,
    cheapTwoCycles,
    // Sparse networks, and networks without a closed route from 3 cities
    // on: each shape of network_families.h with legs 1..100, then with
    // legs near 32767 / n.
    nearestBothWays,
    nearestBothWaysNearLimit,
    nearestOneWay,
    nearestOneWayNearLimit,
    twoGateClusters,
    twoGateClustersNearLimit,
    oneGateClusters,
    oneGateClustersNearLimit,
    bridge,
    bridgeNearLimit,
    cutCity,
    cutCityNearLimit,
    unbalancedBipartite,
    unbalancedBipartiteNearLimit,
    cubicNoRoute,
    cubicNoRouteNearLimit,
    // Placed after the networks, so that the problems drawn for the
    // families before them stay as they were.
    nearLimitNegative,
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
    // What its problems are like, in one line.
    std::string_view description;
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
