/*
 * Gives reference answers for the searches: the cheapest closed route by a dynamic program over
 * (visited set, last city), and a sufficient test that the plain search forms no overflowing sum
 * on a problem. Both use plain int arithmetic with no checks.
 */
#include "test_support/held_karp.h"

#include <algorithm>
#include <climits>
#include <vector>

int heldKarpCheapestRoute(const Problem& problem) {
    constexpr int NO_ROUTE = 32767;
    const int n = problem.cityCount;
    const auto leg = [&](int from, int to) { return int{problem.costs[static_cast<std::size_t>(from * n + to)]}; };
    if (n < 1) return NO_ROUTE;
    // With one city, its own entry serves as the closing leg. Any nonzero value counts, capped at
    // 32767.
    if (n == 1) return leg(0, 0) != 0 ? std::min(leg(0, 0), NO_ROUTE) : NO_ROUTE;

    // cheapest[visited * others + last]: the least cost of a path from city 0
    // through the cities of `visited` (bit c - 1 for city c), ending at
    // city last + 1.
    const int others = n - 1;
    // There is one bit per city except city 0, so n = 20 gives 524288 sets of 19 entries each.
    const std::size_t sets = std::size_t{1} << others;
    constexpr int UNREACHED = INT_MAX;
    std::vector<int> cheapest(sets * static_cast<std::size_t>(others), UNREACHED);
    const auto entry = [&](std::size_t visited, int last) -> int& {
        return cheapest[visited * static_cast<std::size_t>(others) + static_cast<std::size_t>(last)];
    };
    for (int city = 0; city < others; ++city) {
        if (leg(0, city + 1) > 0) entry(std::size_t{1} << city, city) = leg(0, city + 1);
    }
    // Increasing numeric order is enough, because adding a city sets a bit and gives a larger
    // number. Every set is therefore final before it is extended.
    for (std::size_t visited = 1; visited < sets; ++visited) {
        for (int last = 0; last < others; ++last) {
            const int cost = entry(visited, last);
            if (cost == UNREACHED) continue;
            for (int next = 0; next < others; ++next) {
                const int step = leg(last + 1, next + 1);
                // Inner legs must be positive, so a zero or negative leg counts as no leg.
                if ((visited >> next & 1) != 0 || step <= 0) continue;
                int& extended = entry(visited | std::size_t{1} << next, next);
                extended = std::min(extended, cost + step);
            }
        }
    }
    int best = NO_ROUTE;
    for (int last = 0; last < others; ++last) {
        const int cost = entry(sets - 1, last);
        const int closing = leg(last + 1, 0);
        // Closing legs only need to be nonzero. Since best starts at 32767, any total of 32767 or
        // more reports 32767.
        if (cost != UNREACHED && closing != 0) best = std::min(best, cost + closing);
    }
    return best;
}

bool noSumCanOverflow(const Problem& problem) {
    const int n = problem.cityCount;
    if (n < 1) return true;
    const auto leg = [&](int from, int to) { return int{problem.costs[static_cast<std::size_t>(from * n + to)]}; };
    int largestLeg = 0;
    int largestClosing = 0;
    int smallestNonzero = 32767;
    for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
            const int cost = leg(from, to);
            if (cost != 0) smallestNonzero = std::min(smallestNonzero, cost);
            // Diagonal entries count toward the smallest nonzero cost but not toward the largest
            // leg. Starting at 0 keeps negative legs out of the largest leg.
            if (from != to) largestLeg = std::max(largestLeg, cost);
        }
        // With one city, its own entry is the closing leg.
        if (from != 0 || n == 1) largestClosing = std::max(largestClosing, leg(from, 0));
    }
    const int placed = n - 1;
    return placed * largestLeg + largestClosing + placed * std::max(smallestNonzero, 0) <= 32767 &&
           placed * std::min(smallestNonzero, 0) >= -32768;
}
