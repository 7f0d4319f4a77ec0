// What the sparse and no-route families promise, which the benchmark's
// targets for them rely on: the no-route ones have no closed route from 3
// cities on, and every one's legs lie in its cost level with a zero
// diagonal; and near-limit-negative's one negative entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "test_support/problem_families.h"
#include "test_support/test_name.h"

void PrintTo(const FamilyInfo& info, std::ostream* out) {
    *out << info.name;
}

namespace {

// Whether `problem` has a closed route by the program's rules (legs of
// positive cost from city to city, a closing leg into city 1 of nonzero
// cost), by dynamic programming over the visited cities: which cities a
// path from city 1 through exactly those can end in.
bool hasClosedRoute(const Problem& problem) {
    const int n = problem.cityCount;
    const auto cost = [&](int from, int to) { return problem.costs[static_cast<std::size_t>(from * n + to)]; };
    std::vector<std::uint32_t> legsOut(static_cast<std::size_t>(n), 0);
    for (int from = 0; from < n; ++from) {
        for (int to = 1; to < n; ++to) {
            if (to != from && cost(from, to) > 0) legsOut[static_cast<std::size_t>(from)] |= 1u << to;
        }
    }
    // By the set of cities a path from city 1 visits (city 1 as bit 0, so
    // always in), the cities it can end in, as bits.
    std::vector<std::uint32_t> pathEnds(std::size_t{1} << n, 0);
    pathEnds[1] = 1;
    for (std::uint32_t visited = 1; visited < pathEnds.size(); visited += 2) {
        for (std::uint32_t ends = pathEnds[visited]; ends != 0; ends &= ends - 1) {
            const int last = std::countr_zero(ends);
            for (std::uint32_t next = legsOut[static_cast<std::size_t>(last)] & ~visited; next != 0; next &= next - 1) {
                pathEnds[visited | (next & -next)] |= next & -next;
            }
        }
    }
    const std::uint32_t ends = pathEnds.back();
    for (int last = 1; last < n; ++last) {
        if ((ends >> last & 1u) != 0 && cost(last, 0) != 0) return true;
    }
    return false;
}

// The families of `groups`.
std::vector<FamilyInfo> familiesIn(std::initializer_list<FamilyGroup> groups) {
    std::vector<FamilyInfo> families;
    for (const FamilyGroup group : groups) {
        for (const Family family : familiesOf(group)) families.push_back(familyInfo(family));
    }
    return families;
}

// Named as the family, with '_' for '-'.
std::string familyTestName(const testing::TestParamInfo<FamilyInfo>& info) {
    std::string name(info.param.name);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

constexpr int CITY_COUNTS[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 19, 20};
constexpr int DRAWS = 3;

class NoRouteFamily : public testing::TestWithParam<FamilyInfo> {};

TEST_P(NoRouteFamily, HasNoClosedRouteFromThreeCities) {
    std::mt19937_64 random(20261214);
    for (const int n : CITY_COUNTS) {
        for (int draw = 0; draw < DRAWS; ++draw) {
            const Problem problem = makeProblem(GetParam().family, n, random);
            if (n >= 3) {
                EXPECT_FALSE(hasClosedRoute(problem)) << inputText(problem);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, NoRouteFamily, testing::ValuesIn(familiesIn({FamilyGroup::noRoute})),
                         familyTestName);

class NetworkFamily : public testing::TestWithParam<FamilyInfo> {};

// Small legs 1..100; near the limit within 70..115 % of 32767 / n.
TEST_P(NetworkFamily, LegsLieInTheCostLevelAndTheDiagonalIsZero) {
    const bool nearLimit = GetParam().name.ends_with("-near-limit");
    std::mt19937_64 random(20261215);
    for (const int n : CITY_COUNTS) {
        const int lowest = nearLimit ? 32767 / n * 70 / 100 : 1;
        const int highest = nearLimit ? 32767 / n * 115 / 100 : 100;
        for (int draw = 0; draw < DRAWS; ++draw) {
            const Problem problem = makeProblem(GetParam().family, n, random);
            ASSERT_EQ(problem.cityCount, n);
            for (int from = 0; from < n; ++from) {
                for (int to = 0; to < n; ++to) {
                    const int cost = problem.costs[static_cast<std::size_t>(from * n + to)];
                    if (from == to) {
                        EXPECT_EQ(cost, 0) << inputText(problem);
                    } else if (cost != 0) {
                        EXPECT_GE(cost, lowest) << inputText(problem);
                        EXPECT_LE(cost, highest) << inputText(problem);
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, NetworkFamily,
                         testing::ValuesIn(familiesIn({FamilyGroup::sparseNetwork, FamilyGroup::noRoute})),
                         familyTestName);

// Near-limit legs with one entry -1 or -2, which lands on the diagonal, on
// a closing leg or on an inner leg.
TEST(NearLimitNegativeFamily, HasOneEntryOfMinusOneOrTwoAmongNearLimitLegs) {
    std::mt19937_64 random(20261216);
    bool onDiagonal = false;
    bool onClosingLeg = false;
    bool onInnerLeg = false;
    for (const int n : CITY_COUNTS) {
        const int lowest = 32767 / n * 70 / 100;
        const int highest = 32767 / n * 115 / 100;
        for (int draw = 0; draw < 10; ++draw) {
            const Problem problem = makeProblem(Family::nearLimitNegative, n, random);
            ASSERT_EQ(problem.cityCount, n);
            int negatives = 0;
            for (int from = 0; from < n; ++from) {
                for (int to = 0; to < n; ++to) {
                    const int cost = problem.costs[static_cast<std::size_t>(from * n + to)];
                    if (cost < 0) {
                        ++negatives;
                        EXPECT_GE(cost, -2) << inputText(problem);
                        onDiagonal = onDiagonal || from == to;
                        onClosingLeg = onClosingLeg || (from != to && to == 0);
                        onInnerLeg = onInnerLeg || (from != to && to != 0);
                    } else if (from == to) {
                        EXPECT_EQ(cost, 0) << inputText(problem);
                    } else {
                        EXPECT_GE(cost, lowest) << inputText(problem);
                        EXPECT_LE(cost, highest) << inputText(problem);
                    }
                }
            }
            EXPECT_EQ(negatives, 1) << inputText(problem);
        }
    }
    EXPECT_TRUE(onDiagonal);
    EXPECT_TRUE(onClosingLeg);
    EXPECT_TRUE(onInnerLeg);
}

// The checker itself, on networks whose answer is plain.
struct KnownNetwork {
    const char* name;
    Problem problem;
    bool closedRoute;
};

void PrintTo(const KnownNetwork& known, std::ostream* out) {
    *out << known.name;
}

class ClosedRouteCheck : public testing::TestWithParam<KnownNetwork> {};

TEST_P(ClosedRouteCheck, FindsARouteExactlyWhereOneExists) {
    EXPECT_EQ(hasClosedRoute(GetParam().problem), GetParam().closedRoute);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, ClosedRouteCheck,
    testing::Values(
        KnownNetwork{"four_cities", fourCities(), true},
        KnownNetwork{"one_way_ring", matrixOf(4, [](int i, int j) { return j == i % 4 + 1 ? 5 : 0; }), true},
        KnownNetwork{"closing_leg_negative",
                     matrixOf(3, [](int i, int j) { return j == i % 3 + 1 ? (j == 1 ? -4 : 5) : 0; }), true},
        KnownNetwork{"inner_leg_negative",
                     matrixOf(3, [](int i, int j) { return j == i % 3 + 1 ? (i == 1 ? -4 : 5) : 0; }), false},
        KnownNetwork{"path", matrixOf(4, [](int i, int j) { return i - j == 1 || j - i == 1 ? 5 : 0; }), false},
        KnownNetwork{"two_cities_both_ways", matrixOf(2, [](int i, int j) { return i == j ? 0 : 3; }), true}),
    PrintedName{});

}  // namespace
