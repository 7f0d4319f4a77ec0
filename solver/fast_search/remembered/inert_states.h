// States of the route search whose subtree has been walked in full without
// a failing check and without a route cheaper than the best cost of the
// time, each with the largest sum formed there (obligation O9 of
// soundness.md). What the search does below a node depends only on the set
// of visited cities, the last city, the route cost and the best cost, and
// the best cost only falls. So a later node with the same set and last
// city, and a route cost no lower, lets only nodes pass that passed before,
// forms the same sums raised by the difference in route cost, and finds no
// cheaper route: it may be passed over when the largest sum, so raised,
// still fits in 16 bits.
//
// A fixed table of 2^19 slots of 64 bits (4 MiB, in static storage, its
// pages touched only as they are used), each slot holding one state; a new
// state may push out an older one, which only makes the search walk that
// subtree again. Entries carry the number of the run they belong to, so a
// new run starts with an empty table without clearing it. A run uses only
// the first 2^12 slots at first, and eight times as many each time it has
// stored half as many states as it uses: a run that remembers a thousand
// states touches a few pages, not a thousand, each of which costs a fault
// that takes longer than the lookups on it. The states stored before a
// widening sit where the wider table no longer looks, and are forgotten.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "solver/city_set.h"

struct InertStates {
    static constexpr int SLOT_BITS = 19;
    static constexpr int FIRST_SLOT_BITS = 12;
    static constexpr int WIDENING_BITS = 3;
    static_assert(FIRST_SLOT_BITS >= 1 && FIRST_SLOT_BITS <= SLOT_BITS);
    // A slot, from its lowest bit: the unvisited cities (19 bits, city 1
    // never among them), the last city (5), the run (10), the route cost of
    // the walk (15) and how far its largest sum lay above it (15); 0 is an
    // empty slot.
    std::uint64_t slot[std::size_t{1} << SLOT_BITS];
    std::uint16_t run;
    // The run's slots are the first 2^slotBits; storesBeforeWidening
    // counts down the states stored until they widen.
    int slotBits;
    std::int64_t storesBeforeWidening;
};

// Forgets every state remembered so far.
void startNewRun(InertStates& states);

// For a node (unvisited, last, routeCost) whose bound has passed: the
// largest sum that walking its subtree would form, when a remembered state
// shows that walking it fails no check and finds no cheaper route; nothing
// otherwise. routeCost must lie in 0..32767.
std::optional<int> largestSumIfInert(const InertStates& states, CitySet unvisited, int last, int routeCost);

// Remembers that the subtree of (unvisited, last, routeCost) was walked in
// full without a failing check or a cheaper route, forming sums up to
// largestSum (at least routeCost, at most 32767).
void rememberInert(InertStates& states, CitySet unvisited, int last, int routeCost, int largestSum);
