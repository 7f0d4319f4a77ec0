// The bounds of the node proofs against figures found by trying every
// order on small problems: the completion tables, the dearest pairings,
// and the assignment bounds kept along the walk's path against the same
// bounds solved from nothing; the closing reach; and the table of remembered states as it
// widens.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "solver/fast_search/node_proofs/assignment_bound.h"
#include "solver/fast_search/node_proofs/closing_reach.h"
#include "solver/fast_search/node_proofs/completion_tables.h"
#include "solver/fast_search/node_proofs/dearest_matchings.h"
#include "solver/fast_search/remembered/inert_states.h"
#include "solver/fast_search/route_matrix.h"
#include "test_support/test_name.h"

namespace {

// Small problems of every kind the bounds meet: legs missing, negative
// closing legs, negative entries that are no legs, and a positive or a
// negative smallest cost.
RouteMatrix randomProblem(int n, std::mt19937& random) {
    const int missingShare = static_cast<int>(random() % 5);
    std::vector<int> cost(static_cast<std::size_t>(n * n));
    int smallest = 32767;
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            int leg = static_cast<int>(random() % 10) < missingShare ? 0 : 1 + static_cast<int>(random() % 40);
            if (random() % 9 == 0) leg = -1 - static_cast<int>(random() % 30);
            cost[static_cast<std::size_t>(v * n + w)] = leg;
            if (leg != 0) smallest = std::min(smallest, leg);
        }
    }
    RouteMatrix matrix{};
    fillRouteMatrix(matrix, n, smallest, [&](int v, int w) { return cost[static_cast<std::size_t>(v * n + w)]; });
    return matrix;
}

// The least cost of a completion from `last` through `unvisited`, or
// 32767 where none is cheaper, and the largest amount by which a sum the
// route search forms below such a node (extending, its bound with the
// smallest cost, closing) exceeds the node's route cost, by trying every
// path.
struct Figures {
    int cheapest = 32767;
    int largest = 0;
};

void tryEveryPath(const RouteMatrix& matrix, CitySet unvisited, int at, int spent, Figures& figures) {
    const int step = std::max(matrix.minEdgeCost, 0);
    if (unvisited == 0) {
        const int closing = matrix.closingLeg[at];
        if (closing != NO_LEG) {
            figures.cheapest = std::min(figures.cheapest, spent + closing);
            figures.largest = std::max(figures.largest, spent + std::max(closing, 0));
        }
        return;
    }
    for (const int next : citiesOf(unvisited)) {
        const int leg = matrix.innerLeg[at][next];
        if (leg == NO_LEG) continue;
        const CitySet left = unvisited & ~cityBit(next);
        figures.largest = std::max(figures.largest, spent + leg + citiesIn(left) * step);
        tryEveryPath(matrix, left, next, spent + leg, figures);
    }
}

// The nodes a route from city 1 reaches by inner legs, as (unvisited, last).
void markReached(const RouteMatrix& matrix, CitySet unvisited, int at, std::set<std::pair<CitySet, int>>& reached) {
    for (const int next : citiesOf(unvisited)) {
        if (matrix.innerLeg[at][next] == NO_LEG) continue;
        const CitySet left = unvisited & ~cityBit(next);
        if (reached.insert({left, next}).second) markReached(matrix, left, next, reached);
    }
}

// Each figure alone in its nodes' own places, in every row or only in the
// rows reached, and both together, the largest kept apart; in the widest
// vectors and in the portable ones.
struct FiguresBuilt {
    std::string name;
    bool cheapest;
    bool largest;
    double reachedRowsShare;
    TableVectors vectors;
};

void PrintTo(const FiguresBuilt& built, std::ostream* out) {
    *out << built.name;
}

class CompletionTablesBuilt : public testing::TestWithParam<FiguresBuilt> {};

TEST_P(CompletionTablesBuilt, HoldTheFiguresOfEveryNode) {
    const FiguresBuilt& built = GetParam();
    std::mt19937 random(11);
    static CompletionTables tables;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 2 + trial % 7;
        const RouteMatrix matrix = randomProblem(n, random);
        buildCompletionTables(tables, matrix, built.cheapest, built.largest, built.reachedRowsShare, built.vectors);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities");
        ASSERT_EQ(tables.reachedRowsOnly, built.cheapest != built.largest && built.reachedRowsShare == 1.0);
        std::set<std::pair<CitySet, int>> reached;
        markReached(matrix, matrix.allButStart, 0, reached);
        for (CitySet unvisited = 0; unvisited <= matrix.allButStart; unvisited += 2) {
            if ((unvisited & ~matrix.allButStart) != 0) continue;
            for (int last = 1; last < n; ++last) {
                if (holdsCity(unvisited, last)) continue;
                if (tables.reachedRowsOnly && !reached.contains({unvisited, last})) continue;
                Figures figures;
                tryEveryPath(matrix, unvisited, last, 0, figures);
                // Exact below the stop; an upper bound on the sums above it.
                if (built.cheapest) {
                    EXPECT_EQ(cheapestCompletionBound(tables, unvisited, last), std::min(figures.cheapest, 32767));
                }
                const int largest = built.largest ? largestCompletionBound(tables, unvisited, last) : NO_PATH;
                if (largest != NO_PATH) {
                    EXPECT_GE(largest, figures.largest);
                }
            }
        }
        Figures whole;
        tryEveryPath(matrix, matrix.allButStart, 0, 0, whole);
        if (built.cheapest) {
            EXPECT_EQ(cheapestCompletionBound(tables, matrix.allButStart, 0), std::min(whole.cheapest, 32767));
        }
        if (built.largest && largestCompletionBound(tables, matrix.allButStart, 0) != NO_PATH) {
            EXPECT_GE(largestCompletionBound(tables, matrix.allButStart, 0), whole.largest);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Figures, CompletionTablesBuilt,
    testing::Values(
        FiguresBuilt{"cheapest", true, false, 0.0, TableVectors::widest},
        FiguresBuilt{"cheapest in the rows reached", true, false, 1.0, TableVectors::widest},
        FiguresBuilt{"largest", false, true, 0.0, TableVectors::widest},
        FiguresBuilt{"largest in the rows reached", false, true, 1.0, TableVectors::widest},
        FiguresBuilt{"both", true, true, 1.0, TableVectors::widest},
        FiguresBuilt{"cheapest in portable vectors", true, false, 0.0, TableVectors::portable},
        FiguresBuilt{"cheapest in the rows reached in portable vectors", true, false, 1.0, TableVectors::portable},
        FiguresBuilt{"largest in portable vectors", false, true, 0.0, TableVectors::portable},
        FiguresBuilt{"largest in the rows reached in portable vectors", false, true, 1.0, TableVectors::portable},
        FiguresBuilt{"both in portable vectors", true, true, 0.0, TableVectors::portable}),
    PrintedName());

// The least cost of a path from `at` through every city of `unvisited`
// but one, y, ending at a city p whose ending p -> y -> city 1, over a
// positive closing leg, may close above 32767 at `bestCost`, by trying
// every path.
void tryEveryOpenEnding(const RouteMatrix& matrix, int bestCost, CitySet unvisited, int at, int spent, int& least) {
    if (citiesIn(unvisited) == 1) {
        const int y = std::countr_zero(unvisited);
        const int leg = matrix.innerLeg[at][y];
        const int closing = matrix.closingLeg[y];
        if (leg != NO_LEG && closing > 0 && bestCost - matrix.minEdgeCost + leg + closing > 32767) {
            least = std::min(least, spent);
        }
        return;
    }
    for (const int next : citiesOf(unvisited)) {
        const int leg = matrix.innerLeg[at][next];
        if (leg != NO_LEG) tryEveryOpenEnding(matrix, bestCost, unvisited & ~cityBit(next), next, spent + leg, least);
    }
}

// Over the rows of each table built alone, in every row or in the rows
// reached, in whose array the reach must leave the table's own figure as it
// was; for best costs at which some endings are open
// and some not, in the widest vectors and the portable ones.
TEST(ClosingReach, HoldsTheCheapestPathToAnOpenEndingOfEveryNode) {
    std::mt19937 random(13);
    static CompletionTables tables;
    static ClosingReach reach;
    int openFound = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 3 + trial % 6;
        const RouteMatrix matrix = randomProblem(n, random);
        const bool cheapest = trial % 4 >= 2;
        const bool everyRow = trial % 2 == 1;
        buildCompletionTables(tables, matrix, cheapest, !cheapest, everyRow ? 0.0 : 1.0);
        const int bestCost = 32767 - static_cast<int>(random() % 60);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities");
        ASSERT_TRUE(buildClosingReach(reach, tables, matrix, bestCost,
                                      trial % 8 < 4 ? TableVectors::widest : TableVectors::portable));
        ASSERT_EQ(reach.afterRowsKept == nullptr, everyRow);
        std::set<std::pair<CitySet, int>> reached;
        markReached(matrix, matrix.allButStart, 0, reached);
        for (const auto& [unvisited, last] : reached) {
            Figures figures;
            tryEveryPath(matrix, unvisited, last, 0, figures);
            if (cheapest) {
                EXPECT_EQ(cheapestCompletionBound(tables, unvisited, last), std::min(figures.cheapest, 32767));
            } else if (largestCompletionBound(tables, unvisited, last) != NO_PATH) {
                EXPECT_GE(largestCompletionBound(tables, unvisited, last), figures.largest);
            }
            if (citiesIn(unvisited) < 2) continue;
            int least = 32767;
            tryEveryOpenEnding(matrix, bestCost, unvisited, last, 0, least);
            if (least < 32767) ++openFound;
            EXPECT_EQ(cheapestOpenEndingPath(reach, tables, unvisited, last), least);
        }
    }
    EXPECT_GT(openFound, 100) << "too few nodes with an open ending below";
}

// The assignment bounds of a node solved from its parent's, and bounded by
// its parent's potentials, and the path bounds below it bounded by its
// parent's and its own and solved from its own, against the same bounds
// solved from nothing.
TEST(KeptAssignments, BoundNoHigherThanASolveFromNothingAndSolveToTheSame) {
    std::mt19937 random(12);
    long pairingsSurvived = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 4 + trial % 6;
        const RouteMatrix matrix = randomProblem(n, random);
        // A node with at least two cities still to visit, and a child of it.
        const int last = static_cast<int>(random() % static_cast<unsigned>(n));
        CitySet unvisited = matrix.allButStart & ~cityBit(last) & static_cast<CitySet>(random() | random());
        if (citiesIn(unvisited) < 2) unvisited = matrix.allButStart & ~cityBit(last);
        if (citiesIn(unvisited) < 2) continue;
        NodeAssignment parent;
        solveNodeAssignment(matrix, unvisited, last, parent);
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_EQ(completionBoundOf(parent), completionBound(matrix, unvisited, last));
        for (const int city : citiesOf(unvisited)) {
            const CitySet left = unvisited & ~cityBit(city);
            const int exact = completionBound(matrix, left, city);
            const int fromPotentials = childCompletionLowerBound(parent, city);
            EXPECT_LE(fromPotentials, exact) << "child " << city;
            NodeAssignment child;
            solveChildAssignment(parent, city, child);
            EXPECT_EQ(completionBoundOf(child), exact) << "child " << city;
            // Where the parent's optimal pairing took last -> city, and city
            // did not close the route there, the rest of it is the child's.
            const AssignmentProblem& problem = parent.problem;
            const int cityColumn = parent.columnOf[city];
            const bool survives = problem.rowOfColumn[cityColumn] == 1 &&
                                  problem.rowOfColumn[problem.order] != parent.rowOf[city] && exact < NO_PATH;
            if (survives) {
                ++pairingsSurvived;
                EXPECT_EQ(fromPotentials, exact) << "child " << city;
            }
            for (const int p : citiesOf(left)) {
                for (const int y : citiesOf(left & ~cityBit(p))) {
                    const int path = pathBound(matrix, city, left & ~cityBit(p) & ~cityBit(y), p);
                    EXPECT_LE(pathLowerBound(child, p, y), path);
                    EXPECT_LE(childPathLowerBound(parent, city, p, y), path);
                    EXPECT_EQ(pathBoundOf(child, p, y), path) << "p " << p << ", y " << y;
                }
            }
        }
    }
    EXPECT_GT(pairingsSurvived, 0) << "no case where the parent's pairing survives";
}

// The dearest pairing of t pairs, one out of `last`, by trying every way
// to give the rows distinct columns or none; and the dearest path of t legs
// from `last` through distinct unvisited cities, which it must bound.
struct TriedPairings {
    int pairing[MAX_CITIES + 1];
    int path[MAX_CITIES + 1];
};

TriedPairings dearestByTrial(const RouteMatrix& matrix, int last, CitySet unvisited) {
    std::vector<int> rows{last};
    std::vector<int> columns;
    for (const int city : citiesOf(unvisited)) {
        rows.push_back(city);
        columns.push_back(city);
    }
    TriedPairings tried;
    std::fill_n(tried.pairing, MAX_CITIES + 1, NO_PAIRING);
    std::fill_n(tried.path, MAX_CITIES + 1, NO_PAIRING);
    std::vector<int> taken(rows.size(), -1);
    const auto leg = [&](std::size_t row, int column) {
        return matrix.innerLeg[rows[row]][columns[static_cast<std::size_t>(column)]];
    };
    const auto pairUp = [&](const auto& self, std::size_t row, CitySet used, int pairs, int weight) -> void {
        if (row == rows.size()) {
            if (taken[0] >= 0) tried.pairing[pairs] = std::max(tried.pairing[pairs], weight);
            return;
        }
        self(self, row + 1, used, pairs, weight);
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            if (holdsCity(used, column) || leg(row, column) == NO_LEG) continue;
            taken[row] = column;
            self(self, row + 1, used | cityBit(column), pairs + 1, weight + leg(row, column));
            taken[row] = -1;
        }
    };
    pairUp(pairUp, 0, 0, 0, 0);
    const auto walk = [&](const auto& self, int from, CitySet left, int legs, int cost) -> void {
        if (legs > 0) tried.path[legs] = std::max(tried.path[legs], cost);
        for (const int next : citiesOf(left)) {
            if (matrix.innerLeg[from][next] == NO_LEG) continue;
            self(self, next, left & ~cityBit(next), legs + 1, cost + matrix.innerLeg[from][next]);
        }
    };
    walk(walk, last, unvisited, 0, 0);
    return tried;
}

TEST(DearestMatchings, AreTheDearestPairingsOutOfLastAndBoundEveryPath) {
    std::mt19937 random(13);
    long boundedBelowTheirPairing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 3 + trial % 5;
        const RouteMatrix matrix = randomProblem(n, random);
        const int last = static_cast<int>(random() % static_cast<unsigned>(n));
        CitySet unvisited = matrix.allButStart & ~cityBit(last) & static_cast<CitySet>(random() | random());
        if (unvisited == 0) unvisited = matrix.allButStart & ~cityBit(last);
        if (unvisited == 0) continue;
        DearestMatchings matchings;
        makeDearestMatchings(matchings, matrix, last, unvisited);
        const TriedPairings tried = dearestByTrial(matrix, last, unvisited);
        SCOPED_TRACE("trial " + std::to_string(trial));
        for (int pairs = 1; pairs <= citiesIn(unvisited); ++pairs) {
            EXPECT_EQ(matchings.weightOf[pairs], tried.pairing[pairs]) << pairs << " pairs";
            EXPECT_GE(matchings.weightOf[pairs], tried.path[pairs]) << pairs << " legs";
            if (tried.path[pairs] != NO_PAIRING && tried.path[pairs] < matchings.weightOf[pairs]) {
                ++boundedBelowTheirPairing;
            }
        }
    }
    EXPECT_GT(boundedBelowTheirPairing, 0) << "no pairing dearer than every path";
}

// The table of remembered states as it widens: a state just stored is
// found, at its route cost and above, with its largest sum raised by the
// difference, never below its cost; nothing survives into the next run.
TEST(RememberedStates, AreFoundAcrossWideningsAndNotInTheNextRun) {
    static InertStates states;
    startNewRun(states);
    std::mt19937 random(13);
    constexpr int STORED = 1 << 18;
    std::vector<std::pair<CitySet, int>> kept;
    for (int i = 0; i < STORED; ++i) {
        const CitySet unvisited = (static_cast<CitySet>(random()) & ((CitySet{1} << (MAX_CITIES - 1)) - 1)) << 1;
        const int last = 1 + static_cast<int>(random() % (MAX_CITIES - 1));
        const int routeCost = static_cast<int>(random() % 30000);
        const int excess = static_cast<int>(random() % 500);
        rememberInert(states, unvisited, last, routeCost, routeCost + excess);
        ASSERT_EQ(largestSumIfInert(states, unvisited, last, routeCost), routeCost + excess) << "state " << i;
        ASSERT_EQ(largestSumIfInert(states, unvisited, last, routeCost + 7), routeCost + 7 + excess);
        ASSERT_EQ(largestSumIfInert(states, unvisited, last, routeCost - 1), std::nullopt);
        if (i % 1000 == 0) kept.emplace_back(unvisited, last);
    }
    EXPECT_EQ(states.slotBits, InertStates::SLOT_BITS) << "the table never reached its full width";
    startNewRun(states);
    for (const auto& [unvisited, last] : kept)
        EXPECT_EQ(largestSumIfInert(states, unvisited, last, 32767 - 500), std::nullopt);
}

}  // namespace
