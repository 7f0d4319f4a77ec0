#include "solver/fast_search/remembered/inert_states.h"

#include <algorithm>
#include <iterator>

#include "runtime/int16.h"

namespace {

std::uint64_t keyOf(const InertStates& states, CitySet unvisited, int last) {
    return std::uint64_t{unvisited >> 1} | std::uint64_t(last) << 19 | std::uint64_t{states.run} << 24;
}

std::size_t slotOf(std::uint64_t key) {
    // Fibonacci hashing: the top bits of the product spread nearby states.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - InertStates::SLOT_BITS));
}

}  // namespace

void startNewRun(InertStates& states) {
    // Run numbers start at 1, so that the zeroed table holds no entry; after
    // the last number the table is cleared once.
    if (++states.run == 0) {
        std::fill(std::begin(states.slot), std::end(states.slot), InertStates::Slot{});
        states.run = 1;
    }
}

// A later visit at a route cost no lower forms the same sums raised by the
// difference, under a best cost no higher (O1, O9).
std::optional<int> largestSumIfInert(const InertStates& states, CitySet unvisited, int last, int routeCost) {
    const std::uint64_t key = keyOf(states, unvisited, last);
    const InertStates::Slot& slot = states.slot[slotOf(key)];
    if (slot.key != key || routeCost < slot.routeCost) return std::nullopt;
    const int largestSum = routeCost + slot.excess;
    if (largestSum > INT16_HIGHEST) return std::nullopt;
    return largestSum;
}

void rememberInert(InertStates& states, CitySet unvisited, int last, int routeCost, int largestSum) {
    const std::uint64_t key = keyOf(states, unvisited, last);
    states.slot[slotOf(key)] = InertStates::Slot{key, static_cast<std::uint16_t>(routeCost),
                                                 static_cast<std::uint16_t>(std::max(largestSum - routeCost, 0))};
}
