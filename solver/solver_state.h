// The solver's single state record, shared by every solver procedure for
// the whole run. It has static storage, so every field starts as zero.
//
// Arrays are indexed 1..MAX_CITIES; every subscript is a range check
// (error 201) at the check site the caller names, on reads and writes.
#pragma once

#include <array>

#include "runtime/check_site.h"
#include "runtime/index_check.h"
#include "runtime/int16.h"
#include "solver/city_set.h"

inline constexpr Int16 COST_INFINITY = int16FromChecked(INT16_HIGHEST);

struct SolverState {
    // cost[i][j]: the leg from city i to city j; 0 means no leg.
    std::array<std::array<Int16, MAX_CITIES>, MAX_CITIES> cost;
    Int16 cityCount;
    // Smallest nonzero cost of the n x n matrix; COST_INFINITY if none.
    Int16 minEdgeCost;
    // Cheapest closed route so far: the program's result.
    Int16 bestCost;
    // route[p]: the city at position p of the route being built.
    std::array<Int16, MAX_CITIES> route;
    // Sum of the legs of the partial route.
    Int16 routeCost;
    // 1 for a city on the partial route, else 0.
    std::array<Int16, MAX_CITIES> visited;
};

extern SolverState solverState;

inline std::size_t checkedSlot(Int16 subscript, CheckSite site) {
    checkIndex(subscript.value, 1, MAX_CITIES, site);
    return static_cast<std::size_t>(subscript.value - 1);
}

inline Int16& costAt(Int16 row, Int16 column, CheckSite rowSite, CheckSite columnSite) {
    const std::size_t rowSlot = checkedSlot(row, rowSite);
    return solverState.cost[rowSlot][checkedSlot(column, columnSite)];
}

inline Int16& routeAt(Int16 position, CheckSite site) {
    return solverState.route[checkedSlot(position, site)];
}

inline Int16& visitedAt(Int16 city, CheckSite site) {
    return solverState.visited[checkedSlot(city, site)];
}
