// The yardstick against the plain search: where noSumCanOverflow says that
// no check can fail, the plain search's outcome is the cheapest route that
// heldKarpCheapestRoute finds. The hunt for slow inputs checks its finds
// by this where the plain search is too slow to run.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_support/held_karp.h"
#include "test_support/problem_families.h"
#include "test_support/search_outcome.h"
#include "test_support/test_name.h"

namespace {

SearchOutcome result(int cost) {
    return SearchOutcome{0, CheckSite{}, static_cast<std::int16_t>(cost)};
}

struct OverflowCase {
    std::string name;
    Problem problem;
    bool noSumCanOverflow;
};

void PrintTo(const OverflowCase& known, std::ostream* out) {
    *out << known.name;
}

// Three cities with every leg 5 and cost[1][1] = `diagonal`.
Problem negativeDiagonal(int diagonal) {
    return matrixOf(3, [diagonal](int i, int j) { return i != j ? 5 : i == 1 ? diagonal : 0; });
}

class OverflowTest : public testing::TestWithParam<OverflowCase> {};

// At three cities the test reads (2 x L + C + 2 x max(m, 0)) and
// 2 x min(m, 0) against the limits.
TEST_P(OverflowTest, HoldsExactlyWhereItsSumsFit) {
    const OverflowCase& known = GetParam();
    EXPECT_EQ(noSumCanOverflow(known.problem), known.noSumCanOverflow);
    if (known.noSumCanOverflow) {
        EXPECT_EQ(solveInProcess(known.problem, SearchKind::plain), result(heldKarpCheapestRoute(known.problem)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Yardstick, OverflowTest,
    testing::Values(OverflowCase{"four_cities", fourCities(), true},
                    // 5 x 6553 = 32765; 5 x 6554 = 32770, though no route costs more than 19662.
                    OverflowCase{"equal_legs_at_the_limit", everyLegEqual(3, 6553), true},
                    OverflowCase{"equal_legs_past_the_limit", everyLegEqual(3, 6554), false},
                    // 2 x -16384 = -32768; 2 x -16385 overflows at the plain search's first bound.
                    OverflowCase{"negative_diagonal_at_the_limit", negativeDiagonal(-16384), true},
                    OverflowCase{"negative_diagonal_past_the_limit", negativeDiagonal(-16385), false},
                    // No nonzero cost: the smallest counts as 32767, and the first bound overflows.
                    OverflowCase{"no_nonzero_cost", everyLegEqual(3, 0), false},
                    // Sufficient, not necessary: no check fails here.
                    OverflowCase{"twenty_equal_legs_of_1638", everyLegEqual(20, 1638), false}),
    PrintedName());

TEST(Yardstick, IsThePlainSearchsResultWhereNoSumCanOverflow) {
    std::mt19937_64 random(20261216);
    long compared = 0;
    for (const FamilyInfo& family : allFamilies()) {
        for (int n = 2; n <= 9; ++n) {
            for (int draw = 0; draw < 10; ++draw) {
                const Problem problem = makeProblem(family.family, n, random);
                if (!noSumCanOverflow(problem)) continue;
                ++compared;
                EXPECT_EQ(solveInProcess(problem, SearchKind::plain), result(heldKarpCheapestRoute(problem)))
                    << family.name << '\n'
                    << inputText(problem);
            }
        }
    }
    // Most families with small legs pass the test at these sizes.
    EXPECT_GT(compared, 1000);
}

}  // namespace
