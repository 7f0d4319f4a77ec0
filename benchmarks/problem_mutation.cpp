#include "benchmarks/problem_mutation.h"

#include <algorithm>

namespace {

int uniform(std::mt19937_64& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

int newValue(const Problem& problem, int old, std::mt19937_64& random) {
    const int kind = uniform(random, 0, 99);
    if (kind < 30) return uniform(random, 1, 20);
    if (kind < 50) return uniform(random, 9000, 16400);
    if (kind < 60) return -uniform(random, 1, 2);
    if (kind < 70) return 0;
    if (kind < 85) return problem.costs[static_cast<std::size_t>(uniform(random, 0, int(problem.costs.size()) - 1))];
    return std::clamp(old + (uniform(random, 0, 1) == 0 ? -1 : 1) * uniform(random, 1, 10), -32768, 32767);
}

}  // namespace

Problem mutated(const Problem& problem, std::mt19937_64& random) {
    Problem mutant = problem;
    if (mutant.costs.empty()) return mutant;
    const int changes = uniform(random, 1, 3);
    for (int c = 0; c < changes; ++c) {
        const std::size_t entry = static_cast<std::size_t>(uniform(random, 0, int(mutant.costs.size()) - 1));
        mutant.costs[entry] = static_cast<std::int16_t>(newValue(mutant, mutant.costs[entry], random));
    }
    return mutant;
}
