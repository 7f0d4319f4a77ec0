#include "solver/fast_search/inert_states.h"

#include <algorithm>

namespace {

std::uint64_t entryOf(const InertStates& states, CitySet unvisited, int last, int routeCost) {
    return std::uint64_t{unvisited >> 1} | std::uint64_t(last) << 19 | std::uint64_t(routeCost) << 24 |
           std::uint64_t{states.run} << 40;
}

std::size_t slotOf(std::uint64_t entry) {
    // Fibonacci hashing: the top bits of the product spread nearby states.
    return static_cast<std::size_t>((entry * 0x9E3779B97F4A7C15u) >> (64 - InertStates::SLOT_BITS));
}

}  // namespace

void startNewRun(InertStates& states) {
    // Run numbers start at 1, so that the zeroed table holds no entry; after
    // the last number the table is cleared once.
    if (++states.run == 0) {
        std::fill(std::begin(states.slot), std::end(states.slot), 0);
        states.run = 1;
    }
}

bool isInert(const InertStates& states, CitySet unvisited, int last, int routeCost) {
    const std::uint64_t entry = entryOf(states, unvisited, last, routeCost);
    return states.slot[slotOf(entry)] == entry;
}

void rememberInert(InertStates& states, CitySet unvisited, int last, int routeCost) {
    const std::uint64_t entry = entryOf(states, unvisited, last, routeCost);
    states.slot[slotOf(entry)] = entry;
}
