// What the search's steps cost, estimated in units of about a nanosecond
// on a current processor (measured once, at 20 cities), so that a budget can
// weigh going on one way against turning to another: every fallback is
// taken once the way before it has cost about as much as the fallback
// would, whatever the size of the problem. Estimates only: they change how
// fast the search is, never its outcome.
#pragma once

#include <cassert>
#include <cstdint>
#include <limits>

#include "solver/city_set.h"

using Work = std::int64_t;

// More work than any search does: a budget never spent.
inline constexpr Work NEVER_SPENT = std::numeric_limits<Work>::max();

// An assignment problem of `order` rows: O(order^3).
constexpr Work assignmentWork(int order) {
    return 2 * Work{order} * order * order;
}

// An assignment problem of `order` rows solved from a larger one's
// solution, a row or two placed again: O(order^2).
constexpr Work assignmentFromSolvedWork(int order) {
    return 2 * Work{order} * order;
}

// A greedy assignment of `order` rows: O(order^2).
constexpr Work greedyAssignmentWork(int order) {
    return 2 * Work{order} * order;
}

// The dearest pairings below a node of `cities` unvisited cities, one
// augmenting path of O(cities^2) per pair.
constexpr Work dearestMatchingsWork(int cities) {
    return 3 * Work{cities} * cities * cities;
}

// The path ceilings below a node of `cities` unvisited cities: the largest
// legs in and out of each, and where needed their rankings.
constexpr Work pathCeilingsWork(int cities) {
    return 3 * Work{cities} * cities;
}

// The walk's loop over the candidates of a node: their checks, the
// remembered states looked up and kept, and the proofs' cheaper tests.
constexpr Work walkLoopWork(int candidates) {
    return 100 * Work{candidates};
}

// A relaxed problem of the Lagrangian search: a 1-tree, or a
// 1-arborescence with its merged cycles.
constexpr Work oneTreeWork(int cityCount) {
    return 4 * Work{cityCount} * cityCount;
}
constexpr Work oneArborescenceWork(int cityCount) {
    return 10 * Work{cityCount} * cityCount;
}

// A step of the search for any route: the forced legs removed again, and
// the certificates made again.
constexpr Work anyRouteStepWork(int cityCount) {
    return 10 * Work{cityCount} * cityCount;
}

// One completion table: a vector step for each (set, first city) and the
// memory of each row.
constexpr Work completionTableWork(int cityCount) {
    assert(cityCount >= 1 && cityCount <= MAX_CITIES);
    return (Work{1} << (cityCount - 1)) * (cityCount + 10);
}

// The closing reach over `rows` rows of a table: as much as the table's
// own steps over those rows.
constexpr Work closingReachWork(std::size_t rows, int cityCount) {
    assert(cityCount >= 1 && cityCount <= MAX_CITIES);
    return static_cast<Work>(rows) * (cityCount + 10);
}

// The table of which completions exist: a pass over the sets, and a step
// for each completion found.
constexpr Work completionBitsWork(int cityCount) {
    assert(cityCount >= 1 && cityCount <= MAX_CITIES);
    return (Work{1} << (cityCount - 1)) * 4;
}

// `share` (at least 0) of `work`, in whole units; the largest count where
// the share is too large to count, as NEVER is.
inline Work shareOf(double share, Work work) {
    assert(share >= 0);
    const double scaled = share * static_cast<double>(work);
    constexpr Work MOST = std::numeric_limits<Work>::max();
    return scaled >= static_cast<double>(MOST) ? MOST : static_cast<Work>(scaled);
}
