// What stands for "none" among the fast search's numbers, in one place,
// with the headroom each one relies on.
//
// Real figures are small: a leg lies in -32768..32767 and a route, or any
// part of one, has at most MAX_CITIES legs, so every sum of legs the search
// forms lies within LARGEST_LEG_SUM of 0; a best cost less the smallest
// cost lies within 0..65535.
#pragma once

#include <cstdint>
#include <limits>

#include "solver/city_set.h"

inline constexpr int LARGEST_LEG_SUM = MAX_CITIES * 32768;
inline constexpr int LARGEST_BEST_LESS_SMALLEST = 32767 + 32768;

// A leg that may not be taken, in the route matrix: 0, as in the input.
inline constexpr int NO_LEG = 0;

// No path, completion, walk or route exists. Above every real sum of legs,
// so a bound that equals it never passes a test against a best cost (O7,
// O8, O10), and far enough below the int limit that a route cost plus it
// still fits.
inline constexpr int NO_PATH = 1 << 24;
static_assert(NO_PATH > LARGEST_LEG_SUM + LARGEST_BEST_LESS_SMALLEST);

// The assignment solver's pairing over a missing leg: any assignment that
// uses one costs more than NO_PATH, since every other pairing costs at
// least 0 (the return column is shifted so that it does).
inline constexpr int FORBIDDEN_PAIRING = 2 * NO_PATH;

// The assignment solver's slack before a column is reached, in the 64 bits
// of its potentials. With pairings of 0 to FORBIDDEN_PAIRING, a solve from
// nothing keeps every potential within one dearest pairing of 0; each
// problem solved from its parent's potentials (one row and one column
// fewer, an augmenting path or two) widens that by at most one more, and a
// chain of them is at most MAX_CITIES long. So every reduced cost stays far
// below this, and the cost of a whole assignment fits an int.
inline constexpr std::int64_t UNREACHED = std::int64_t{1} << 62;
static_assert(2 * (MAX_CITIES + 2) * std::int64_t{FORBIDDEN_PAIRING} < UNREACHED / 4);
static_assert((MAX_CITIES + 1) * std::int64_t{FORBIDDEN_PAIRING} <= std::numeric_limits<int>::max());

// The relaxations' arc that does not exist, in their scaled 64-bit costs:
// far above any sum of MAX_CITIES scaled legs with penalties, far below the
// 64-bit limit.
inline constexpr std::int64_t NO_ARC = std::int64_t{1} << 60;

// The completion tables keep 16-bit entries that stop at this value: the
// cheapest table then understates, the largest overstates (O7).
inline constexpr std::uint16_t SATURATED = 0xFFFF;
