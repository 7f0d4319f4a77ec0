// States of the route search whose subtree has been walked in full without
// a failing check and without a route cheaper than the best cost of the
// time. What the search does below a node depends only on the set of
// visited cities, the last city, the route cost and the best cost; the best
// cost only falls, and a lower one lets fewer nodes pass and finds no
// cheaper route there. So a later node in a remembered state may be passed
// over (obligation O9 of soundness.md).
//
// A fixed table of 2^20 slots (8 MiB, in static storage, its pages touched
// only as they are used), each slot holding one state; a new state may
// push out an older one, which only makes the search walk that subtree
// again. Entries carry the number of the run they belong to, so a new run
// starts with an empty table without clearing it.
#pragma once

#include <cstdint>

#include "solver/fast_search/route_matrix.h"

struct InertStates {
    static constexpr int SLOT_BITS = 20;
    // Bits 0-18 the unvisited cities (city 1 is never among them), 19-23
    // the last city, 24-39 the route cost, 40-55 the run; 0 is an empty
    // slot.
    std::uint64_t slot[std::size_t{1} << SLOT_BITS];
    std::uint16_t run;
};

// Forgets every state remembered so far.
void startNewRun(InertStates& states);

// routeCost must lie in 0..32767.
bool isInert(const InertStates& states, CitySet unvisited, int last, int routeCost);
void rememberInert(InertStates& states, CitySet unvisited, int last, int routeCost);
