#include "test_support/problem_families.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<FamilyInfo, 10> FAMILIES{{
    {Family::randomSmall, "random"},
    {Family::sparse, "sparse"},
    {Family::negative, "negative"},
    {Family::nearLimit, "near-limit"},
    {Family::extreme, "extreme"},
    {Family::twoLevel, "two-level"},
    {Family::equal, "equal"},
    {Family::noReturn, "no-return"},
    {Family::negativeDiagonal, "negative-diagonal"},
    {Family::equalRaisedClosing, "raised-closing"},
}};

int uniform(std::mt19937_64& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

bool chance(std::mt19937_64& random, double p) {
    return std::bernoulli_distribution(p)(random);
}

int extremeCost(std::mt19937_64& random) {
    static constexpr std::array<int, 12> VALUES{32767, -32768, 16384, 16383, -1, 1, 0, 2, 32766, 10923, 8192, 100};
    return VALUES[static_cast<std::size_t>(uniform(random, 0, VALUES.size() - 1))];
}

}  // namespace

std::span<const FamilyInfo> allFamilies() {
    return FAMILIES;
}

Problem makeProblem(Family family, int n, std::mt19937_64& random) {
    // Near the limit, each problem draws its own spread around 32767 / n, so
    // that overflows come early in some problems and late in others.
    const int nearLimit = 32767 / n;
    const int nearLow = nearLimit * uniform(random, 70, 98) / 100;
    const int nearHigh = nearLimit * uniform(random, 100, 115) / 100;
    const double twoLevelShare = uniform(random, 5, 40) / 100.0;
    if (family == Family::equal) {
        return everyLegEqual(n, static_cast<std::int16_t>(chance(random, 0.5) ? 1 : uniform(random, 1, 40000 / n)));
    }
    if (family == Family::equalRaisedClosing) {
        const int city = uniform(random, 2, n);
        return raisedClosingLeg(n, city, uniform(random, 1, 50));
    }
    Problem problem{static_cast<std::int16_t>(n), std::vector<std::int16_t>(static_cast<std::size_t>(n * n))};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            int cost = 0;
            const bool diagonal = i == j;
            switch (family) {
                case Family::randomSmall: cost = diagonal ? 0 : uniform(random, 1, 800); break;
                case Family::sparse: cost = diagonal || chance(random, 0.6) ? 0 : uniform(random, 1, 800); break;
                case Family::negative:
                    cost = chance(random, 0.15) ? uniform(random, -800, -1) : (diagonal ? 0 : uniform(random, 1, 800));
                    break;
                case Family::nearLimit: cost = diagonal ? 0 : uniform(random, nearLow, nearHigh); break;
                case Family::extreme:
                    cost = chance(random, 0.5) ? extremeCost(random) : uniform(random, 1, 2000);
                    break;
                case Family::twoLevel:
                    cost = diagonal ? 0
                                    : (chance(random, twoLevelShare) ? uniform(random, 16300, 16420)
                                                                     : uniform(random, 1, 60));
                    break;
                case Family::equal:
                case Family::equalRaisedClosing: break;  // made whole above
                case Family::noReturn: cost = diagonal || j == 0 ? 0 : uniform(random, 1, 800); break;
                case Family::negativeDiagonal:
                    cost = diagonal ? (i == 0 ? uniform(random, -800, -1) : 0) : uniform(random, 1, 800);
                    break;
            }
            problem.costs[static_cast<std::size_t>(i * n + j)] =
                static_cast<std::int16_t>(std::clamp(cost, -32768, 32767));
        }
    }
    return problem;
}
