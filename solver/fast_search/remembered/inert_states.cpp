#include "solver/fast_search/remembered/inert_states.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "runtime/int16.h"

namespace {

// The fields of a slot.
constexpr int STATE_BITS = MAX_CITIES - 1 + 5;
constexpr int RUN_BITS = 10;
constexpr int COST_BITS = 15;
constexpr std::uint64_t STATE_MASK = (std::uint64_t{1} << (STATE_BITS + RUN_BITS)) - 1;
constexpr std::uint64_t COST_MASK = (std::uint64_t{1} << COST_BITS) - 1;
constexpr int COST_SHIFT = STATE_BITS + RUN_BITS;
constexpr int EXCESS_SHIFT = COST_SHIFT + COST_BITS;
constexpr std::uint16_t LAST_RUN = (1 << RUN_BITS) - 1;
static_assert(MAX_CITIES <= 1 << 5 && EXCESS_SHIFT + COST_BITS <= 64);
// Route costs and excesses lie within 0..32767.
static_assert(COST_MASK == INT16_HIGHEST);

// The state and the run, the part of a slot that must match.
std::uint64_t keyOf(const InertStates& states, CitySet unvisited, int last) {
    return std::uint64_t{unvisited >> 1} | std::uint64_t(last) << (MAX_CITIES - 1) |
           std::uint64_t{states.run} << STATE_BITS;
}

std::size_t slotOf(const InertStates& states, std::uint64_t key) {
    // Fibonacci hashing: the top bits of the product spread nearby states.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - states.slotBits));
}

void useSlots(InertStates& states, int slotBits) {
    states.slotBits = slotBits;
    states.storesBeforeWidening = std::int64_t{1} << (slotBits - 1);
}

}  // namespace

void startNewRun(InertStates& states) {
    // Run numbers start at 1, so that the zeroed table holds no entry; after
    // the last number the table is cleared once.
    if (++states.run > LAST_RUN) {
        std::fill(std::begin(states.slot), std::end(states.slot), std::uint64_t{0});
        states.run = 1;
    }
    useSlots(states, InertStates::FIRST_SLOT_BITS);
}

// A later visit at a route cost no lower forms the same sums raised by the
// difference, under a best cost no higher (O1, O9).
std::optional<int> largestSumIfInert(const InertStates& states, CitySet unvisited, int last, int routeCost) {
    const std::uint64_t key = keyOf(states, unvisited, last);
    const std::uint64_t slot = states.slot[slotOf(states, key)];
    if ((slot & STATE_MASK) != key) return std::nullopt;
    const int walkedCost = static_cast<int>((slot >> COST_SHIFT) & COST_MASK);
    if (routeCost < walkedCost) return std::nullopt;
    const int largestSum = routeCost + static_cast<int>((slot >> EXCESS_SHIFT) & COST_MASK);
    if (largestSum > INT16_HIGHEST) return std::nullopt;
    return largestSum;
}

void rememberInert(InertStates& states, CitySet unvisited, int last, int routeCost, int largestSum) {
    assert(routeCost >= 0 && routeCost <= INT16_HIGHEST && largestSum <= INT16_HIGHEST);
    const std::uint64_t key = keyOf(states, unvisited, last);
    const std::uint64_t excess = static_cast<std::uint64_t>(std::max(largestSum - routeCost, 0));
    if (--states.storesBeforeWidening == 0 && states.slotBits < InertStates::SLOT_BITS) {
        useSlots(states, std::min(states.slotBits + InertStates::WIDENING_BITS, InertStates::SLOT_BITS));
    }
    states.slot[slotOf(states, key)] = key | std::uint64_t(routeCost) << COST_SHIFT | excess << EXCESS_SHIFT;
}
