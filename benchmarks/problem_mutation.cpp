/*
 * Builds a changed copy of a problem for hill-climbing. mutated picks between rewriting a few cost
 * entries through newValue and deleting a few legs. Every draw comes from the caller's generator,
 * so the same generator state gives the same mutant.
 */
#include "benchmarks/problem_mutation.h"

#include <algorithm>
#include <vector>

#include "test_support/random_draws.h"

namespace {

int newValue(const Problem& problem, int old, std::mt19937_64& random) {
    // The percent bands are: 30 for a small leg of 1..20, 20 for a large leg of 9000..16400, 10
    // for -1 or -2, 10 for zero, 15 for a copy of a random entry, and 15 for the old value moved
    // by 1..10.
    const int kind = uniform(random, 0, 99);
    if (kind < 30) return uniform(random, 1, 20);
    if (kind < 50) return uniform(random, 9000, 16400);
    if (kind < 60) return -uniform(random, 1, 2);
    if (kind < 70) return 0;
    if (kind < 85) return problem.costs[static_cast<std::size_t>(uniform(random, 0, int(problem.costs.size()) - 1))];
    // The clamp keeps the moved value inside int16_t, so the cast in setEntriesAnew cannot wrap;
    // for example, 32760 moved up by 10 stays 32767.
    return std::clamp(old + (uniform(random, 0, 1) == 0 ? -1 : 1) * uniform(random, 1, 10), -32768, 32767);
}

void setEntriesAnew(Problem& mutant, std::mt19937_64& random) {
    const int changes = uniform(random, 1, 3);
    for (int c = 0; c < changes; ++c) {
        // Entries are drawn with replacement, so one entry can be changed twice and fewer than
        // `changes` entries end up different.
        const std::size_t entry = static_cast<std::size_t>(uniform(random, 0, int(mutant.costs.size()) - 1));
        mutant.costs[entry] = static_cast<std::int16_t>(newValue(mutant, mutant.costs[entry], random));
    }
}

void removeLegs(Problem& mutant, std::mt19937_64& random) {
    const int n = mutant.cityCount;
    const auto at = [n](int from, int to) { return static_cast<std::size_t>(from * n + to); };
    const int removals = uniform(random, 1, 3);
    for (int r = 0; r < removals; ++r) {
        // Rebuilt on every removal, since the previous removal may have zeroed legs.
        std::vector<std::size_t> legs;
        for (int from = 0; from < n; ++from) {
            for (int to = 0; to < n; ++to) {
                if (from != to && mutant.costs[at(from, to)] != 0) legs.push_back(at(from, to));
            }
        }
        // Once no off-diagonal leg is left, the remaining removals are skipped.
        if (legs.empty()) return;
        const std::size_t leg = legs[static_cast<std::size_t>(uniform(random, 0, int(legs.size()) - 1))];
        mutant.costs[leg] = 0;
        // The index is from * n + to, so leg % n is `to` and leg / n is `from`; with n = 5, leg 7
        // (1 to 2) also clears index 11 (2 to 1).
        if (chance(random, 0.5)) mutant.costs[at(static_cast<int>(leg) % n, static_cast<int>(leg) / n)] = 0;
    }
}

}  // namespace

Problem mutated(const Problem& problem, std::mt19937_64& random) {
    Problem mutant = problem;
    // An empty matrix is returned as is, before any draw, since there is no entry to pick.
    if (mutant.costs.empty()) return mutant;
    if (chance(random, 2.0 / 3.0)) {
        setEntriesAnew(mutant, random);
    } else {
        removeLegs(mutant, random);
    }
    return mutant;
}
