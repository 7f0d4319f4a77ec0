// Problems whose outcome is known by reasoning, solved by both searches
// where the plain one can finish and by the fast one alone where it cannot.
#include <gtest/gtest.h>

#include <string>

#include "solver/check_sites.h"
#include "test_support/problems.h"
#include "test_support/search_outcome.h"
#include "test_support/test_name.h"

namespace {

constexpr int PLAIN_SEARCH_CITY_LIMIT = 11;

SearchOutcome result(std::int16_t cost) {
    return SearchOutcome{0, CheckSite{}, cost};
}

SearchOutcome overflowAt(CheckSite site) {
    return SearchOutcome{215, site, 0};
}

struct KnownCase {
    std::string name;
    Problem problem;
    SearchOutcome expected;
};

std::vector<KnownCase> knownCases() {
    return {
        {"four_cities", fourCities(), result(35)},
        // After the route 1-2-3-1 (cost 3), the bound at 1-3 equals the best
        // cost, which does not prune, and closing 1-3-2-1 passes 32767 by 2:
        // exactly where bestCost sits one step above the point from which no
        // check could fail.
        {"late_close_overflow", Problem{3, {0, 1, 2, 16384, 0, 1, 1, 16383, 0}}, overflowAt(Site::CLOSE_ROUTE_ADD)},
        {"extend_overflow", Problem{3, {0, 32000, 1, 5, 0, 1000, 5, 5, 0}}, overflowAt(Site::EXTEND_ROUTE_ADD)},
        {"bound_overflow",
         matrixOf(4,
                  [](int i, int j) {
                      return i == j ? 0 : (i == 1 && j == 2) ? 12000 : (i == 2 && j == 3) ? 13000 : 10000;
                  }),
         overflowAt(Site::BOUND_ROUTE_ADD)},
        // No leg returns to city 1, so no route exists. The path 1-2-3 costs
        // 30000 and passes its bound with two places left; the leg 3-4
        // extends it within 16 bits, and only the next bound, m = 1000
        // above the extension, passes 32767.
        {"bound_overflow_without_routes",
         matrixOf(5,
                  [](int i, int j) {
                      if ((i == 1 && j == 2) || (i == 2 && j == 3)) return 15000;
                      return (i == 3 && j == 4) ? 2000 : (i == 4 && j == 5) ? 1000 : 0;
                  }),
         overflowAt(Site::BOUND_ROUTE_ADD)},
        {"equal_bound_does_not_prune", Problem{2, {0, 32767, 32767, 0}}, overflowAt(Site::CLOSE_ROUTE_ADD)},
        {"twenty_equal_legs_of_1", everyLegEqual(20, 1), result(20)},
        // Every route costs 20 * 1638 = 32760, just below the limit.
        {"twenty_equal_legs_of_1638", everyLegEqual(20, 1638), result(32760)},
        // Only routes that end in city 2 overflow (19 * 1638 + 1660 = 32782);
        // the first of them, 1-3-4-...-20-2-1, comes after all 18! routes
        // that begin 1-2.
        {"twenty_cities_raised_closing_leg", raisedClosingLeg(20, 2, 15), overflowAt(Site::CLOSE_ROUTE_ADD)},
        {"twenty_city_chain", twentyCityChain(), result(20)},
        {"twenty_cities_no_return", matrixOf(20, [](int i, int j) { return i == j || j == 1 ? 0 : i + j; }),
         result(32767)},
    };
}

void PrintTo(const KnownCase& known, std::ostream* out) {
    *out << known.name;
}

class KnownOutcome : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownOutcome, BothSearchesAgreeWithIt) {
    const KnownCase& known = GetParam();
    EXPECT_EQ(solveInProcess(known.problem, SearchKind::fast), known.expected);
    // Small problems get their tables at once; without them the walk's own
    // proofs decide.
    if (known.problem.cityCount <= PROGRAM_TUNING.eagerTableCities) {
        EXPECT_EQ(solveInProcess(known.problem, SearchKind::fast, WITHOUT_TABLES), known.expected);
    }
    if (known.problem.cityCount <= PLAIN_SEARCH_CITY_LIMIT) {
        EXPECT_EQ(solveInProcess(known.problem, SearchKind::plain), known.expected);
    }
    // Where nothing fails, the result is the cheapest route, which the
    // settled stage finds alone.
    if (known.expected.errorCode == 0) {
        EXPECT_EQ(settledStageInProcess(known.problem, WITHOUT_TABLES), known.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(FastSearch, KnownOutcome, testing::ValuesIn(knownCases()), PrintedName());

}  // namespace
