/*
 * Builds problems as int16 cost matrices, row by row, from a cost function on cities numbered from
 * 1. It renders them as input.txt text and provides the fixed problems the tests share. The city
 * count and every cost pass through checkedCost, so a value outside -32768..32767 throws
 * std::out_of_range instead of wrapping.
 */
#include "test_support/problems.h"

#include <stdexcept>

#include "runtime/int16.h"

namespace {

std::int16_t checkedCost(int cost) {
    if (cost < INT16_LOWEST || cost > INT16_HIGHEST) throw std::out_of_range("a cost outside -32768..32767");
    return static_cast<std::int16_t>(cost);
}

}  // namespace

Problem matrixOf(int cityCount, const std::function<int(int, int)>& cost) {
    Problem problem{checkedCost(cityCount), {}};
    for (int i = 1; i <= cityCount; ++i) {
        for (int j = 1; j <= cityCount; ++j) problem.costs.push_back(checkedCost(cost(i, j)));
    }
    return problem;
}

std::string inputText(const Problem& problem) {
    std::string text = std::to_string(problem.cityCount) + "\n";
    const int n = problem.cityCount;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // The 0-based row-major index here is the inverse of the (i-1)*n+(j-1) layout that
            // matrixOf fills.
            text += std::to_string(problem.costs[static_cast<std::size_t>(i * n + j)]);
            // Costs are separated by a blank, and each row ends in a newline with no trailing
            // blank.
            text += j + 1 < n ? ' ' : '\n';
        }
    }
    return text;
}

Problem fourCities() {
    return Problem{4, {0, 10, 15, 20, 5, 0, 9, 10, 6, 13, 0, 12, 8, 8, 9, 0}};
}

Problem twentyCityChain() {
    return matrixOf(20, [](int i, int j) {
        if (i == j) return 0;
        return j == i + 1 || (i == 20 && j == 1) ? 1 : 1000;
    });
}

Problem everyLegEqual(int cityCount, std::int16_t leg) {
    return matrixOf(cityCount, [=](int i, int j) { return i == j ? 0 : int{leg}; });
}

Problem raisedClosingLeg(int cityCount, int city, int excess) {
    constexpr int LEG = 1638;
    // With 20 cities and excess 1, the other legs cost 19*1638 = 31122, so closing = 32767+1-31122
    // = 1646 and a route ending in `city` totals 32768.
    const int closing = 32767 + excess - (cityCount - 1) * LEG;
    return matrixOf(cityCount, [=](int i, int j) {
        if (i == j) return 0;
        return i == city && j == 1 ? closing : LEG;
    });
}
