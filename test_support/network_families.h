// Sparse road networks and networks without a closed route, as people
// describe them by leaving legs out; problem_families.h names each shape at
// each cost level as a family of its own.
#pragma once

#include <random>

#include "test_support/problems.h"

enum class Network {
    // From a real problem: n of its cities, each keeping its k (2..6)
    // cheapest legs out; both ways keeps a leg when either end chose it,
    // with its reverse, one way only the chosen legs.
    nearestBothWays,
    nearestOneWay,
    // 2 to 4 clusters of towns, dense inside, joined only between gate
    // cities: with two gates a cluster (gates joined in a ring, a few more
    // joined at random) a closed route usually exists; with one gate the
    // gate is a cut city, and none does.
    twoGateClusters,
    oneGateClusters,
    // Two dense halves joined by a single edge.
    bridge,
    // Two dense parts that share one city.
    cutCity,
    // Two sides of different sizes, legs only between them.
    unbalancedBipartite,
    // The Petersen graph grown by triangles, or a smaller graph of degree
    // at most 3 without a closed route.
    cubicNoRoute,
};

enum class CostLevel {
    small,      // legs 1..100
    nearLimit,  // legs in a spread around 32767 / n, so that sums overflow late or early
};

// The legs of a problem at the near-limit cost level: a range around
// 32767 / n from 70..98 % to 100..115 % of it, drawn per problem, so that
// overflows come early in some problems and late in others.
struct CostRange {
    int low;
    int high;
};
CostRange nearLimitRange(int cityCount, std::mt19937_64& random);

// A problem of `cityCount` (2 to 20) cities shaped as `network`, its legs
// costing `level`'s costs, its diagonal zero. The undirected shapes are
// relabelled at random, and their costs are the same both ways in about
// half the problems. From 3 cities on, oneGateClusters, bridge, cutCity,
// unbalancedBipartite and cubicNoRoute have no closed route.
Problem makeNetwork(Network network, CostLevel level, int cityCount, std::mt19937_64& random);
