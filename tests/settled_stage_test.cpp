// The pieces of the search's settled stage against answers found by trying
// everything on small problems: the cheapest spanning arborescence, the
// routes of the local search, and the exact cheapest route of the branches
// and bounds on Lagrangian and on assignment bounds, and of a path through
// given cities.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/settled/assignment_search.h"
#include "solver/fast_search/settled/cheapest_path.h"
#include "solver/fast_search/settled/lagrangian_search.h"
#include "solver/fast_search/settled/spanning_arborescence.h"
#include "solver/fast_search/settled/tour_improvement.h"
#include "test_support/test_name.h"

namespace {

// ------------------------------------------------------------ arborescences

// Tries every choice of incoming arc for every vertex but the root.
ArcCost cheapestArborescenceByTrial(int k, const ArcCost (*cost)[MAX_CITIES], int root) {
    std::vector<int> parent(static_cast<std::size_t>(k), 0);
    ArcCost best = NO_ARC;
    for (;;) {
        bool valid = true;
        ArcCost total = 0;
        for (int v = 0; v < k && valid; ++v) {
            if (v == root) continue;
            const int p = parent[static_cast<std::size_t>(v)];
            if (p == v || cost[p][v] == NO_ARC) valid = false;
            total += valid ? cost[p][v] : 0;
        }
        // Every vertex must lead back to the root.
        for (int v = 0; v < k && valid; ++v) {
            int at = v;
            for (int steps = 0; at != root && steps < k; ++steps) at = parent[static_cast<std::size_t>(at)];
            valid = at == root;
        }
        if (valid) best = std::min(best, total);
        int digit = 0;
        while (digit < k && ++parent[static_cast<std::size_t>(digit)] == k)
            parent[static_cast<std::size_t>(digit++)] = 0;
        if (digit == k) return best;
    }
}

TEST(SpanningArborescence, IsTheCheapestOnRandomSmallGraphs) {
    std::mt19937 random(1);
    ArborescenceWork work;
    for (int trial = 0; trial < 400; ++trial) {
        const int k = 1 + static_cast<int>(random() % 6);
        const int root = static_cast<int>(random() % static_cast<unsigned>(k));
        ArcCost cost[MAX_CITIES][MAX_CITIES];
        // Few distinct costs, some negative, some arcs missing: many ties
        // and many cycles to merge.
        for (int u = 0; u < k; ++u) {
            for (int v = 0; v < k; ++v) {
                cost[u][v] = random() % 5 == 0 ? NO_ARC : static_cast<ArcCost>(random() % 7) - 2;
                work.cost[u][v] = cost[u][v];
            }
        }
        int parent[MAX_CITIES];
        const ArcCost found = cheapestArborescence(work, k, root, parent);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(k) + " vertices");
        ASSERT_EQ(found, cheapestArborescenceByTrial(k, cost, root));
        if (found == NO_ARC) continue;
        ArcCost total = 0;
        for (int v = 0; v < k; ++v) {
            if (v == root) {
                EXPECT_EQ(parent[v], -1);
                continue;
            }
            ASSERT_NE(cost[parent[v]][v], NO_ARC);
            total += cost[parent[v]][v];
        }
        EXPECT_EQ(total, found) << "the parents given are not the arborescence whose cost is returned";
    }
}

// ------------------------------------------------------------ routes

// The legs as the route search tests them, from a full cost matrix (row by
// row, indexed from 0); minEdgeCost is not read here.
RouteMatrix matrixOf(int n, const std::vector<int>& cost) {
    RouteMatrix matrix{};
    fillRouteMatrix(matrix, n, 1, [&](int v, int w) { return cost[static_cast<std::size_t>(v * n + w)]; });
    return matrix;
}

// Every path of inner legs from `from` through each city of `cities` once,
// in every order: `visit(end, cost)` for each that exists.
template <typename Visit>
void tryEveryPath(const RouteMatrix& matrix, int from, CitySet cities, Visit visit) {
    std::vector<int> order;
    for (const int city : citiesOf(cities)) order.push_back(city);
    do {
        int last = from;
        int total = 0;
        bool valid = true;
        for (const int city : order) {
            valid = valid && matrix.innerLeg[last][city] != NO_LEG;
            total += matrix.innerLeg[last][city];
            last = city;
        }
        if (valid) visit(last, total);
    } while (std::next_permutation(order.begin(), order.end()));
}

// The cheapest closed route by trying every order, or NO_PATH.
int cheapestRouteByTrial(const RouteMatrix& matrix) {
    int best = NO_PATH;
    tryEveryPath(matrix, 0, matrix.allButStart, [&](int last, int cost) {
        if (matrix.closingLeg[last] != NO_LEG) best = std::min(best, cost + matrix.closingLeg[last]);
    });
    return best;
}

enum class Kind { directed, symmetric, sparse, negativeClosing, ties };

struct KindCase {
    std::string name;
    Kind kind;
};

void PrintTo(const KindCase& kindCase, std::ostream* out) {
    *out << kindCase.name;
}

std::vector<int> randomCosts(Kind kind, int n, std::mt19937& random) {
    std::vector<int> cost(static_cast<std::size_t>(n * n));
    const auto draw = [&](int lo, int hi) {
        return lo + static_cast<int>(random() % static_cast<unsigned>(hi - lo + 1));
    };
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            int leg = 0;
            switch (kind) {
                case Kind::directed:
                case Kind::symmetric: leg = draw(1, 300); break;
                case Kind::sparse: leg = draw(0, 2) == 0 ? draw(1, 300) : 0; break;
                case Kind::negativeClosing: leg = w == 0 && draw(0, 2) == 0 ? -draw(1, 300) : draw(1, 300); break;
                case Kind::ties: leg = draw(1, 3); break;
            }
            cost[static_cast<std::size_t>(v * n + w)] = v == w ? 0 : leg;
        }
    }
    if (kind == Kind::symmetric) {
        for (int v = 0; v < n; ++v) {
            for (int w = 0; w < v; ++w)
                cost[static_cast<std::size_t>(v * n + w)] = cost[static_cast<std::size_t>(w * n + v)];
        }
    }
    return cost;
}

class SettledStage : public testing::TestWithParam<KindCase> {};

TEST_P(SettledStage, LocalSearchFindsRealRoutes) {
    std::mt19937 random(2);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 2 + trial % 7;
        const RouteMatrix matrix = matrixOf(n, randomCosts(GetParam().kind, n, random));
        const int cheapest = cheapestRouteByTrial(matrix);
        // From the cities in index order, whatever legs that route lacks.
        int order[MAX_CITIES];
        std::iota(order, order + n, 0);
        const int found = cheapRouteByLocalSearch(matrix, order, trial % 5);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities");
        // Cheaper than the cheapest would be a route that does not exist.
        EXPECT_GE(found, cheapest);
        if (cheapest == NO_PATH) {
            EXPECT_EQ(found, NO_PATH);
        }
    }
}

// The exact searches of the settled stage, each run on `matrix` below
// `limit` within `budget`: the route cost it leaves, whether it finished,
// and the problems it solved.
struct ExactOutcome {
    int cheapest;
    bool finished;
    std::int64_t problems;
};

ExactOutcome fromLagrangian(const LagrangianOutcome& outcome) {
    return ExactOutcome{outcome.cheapest, outcome.finished, outcome.relaxedProblems};
}

struct ExactSearch {
    const char* name;
    ExactOutcome (*run)(const RouteMatrix& matrix, int limit, Work budget);
};

constexpr ExactSearch EXACT_SEARCHES[] = {
    {"Lagrangian bounds, the first sought at length",
     [](const RouteMatrix& matrix, int limit, Work budget) {
         return fromLagrangian(cheapestRouteByLagrangianBounds(matrix, limit, budget, FirstBound::thorough));
     }},
    {"Lagrangian bounds, the first sought briefly",
     [](const RouteMatrix& matrix, int limit, Work budget) {
         return fromLagrangian(cheapestRouteByLagrangianBounds(matrix, limit, budget, FirstBound::brief));
     }},
    {"assignment bounds",
     [](const RouteMatrix& matrix, int limit, Work budget) {
         const AssignmentSearchOutcome outcome = cheapestRouteByAssignments(matrix, limit, budget);
         return ExactOutcome{outcome.cheapest, outcome.finished, outcome.problems};
     }},
};

TEST_P(SettledStage, ExactSearchesFindTheCheapestRouteBelowTheLimit) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 2 + trial % 7;
        const RouteMatrix matrix = matrixOf(n, randomCosts(GetParam().kind, n, random));
        const int cheapest = cheapestRouteByTrial(matrix);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities");
        // Well above, just above, at and below the cheapest route.
        const int reachable = cheapest == NO_PATH ? 32767 : cheapest;
        for (const ExactSearch& search : EXACT_SEARCHES) {
            for (const int limit : {32767, reachable + 1, reachable, reachable - 5}) {
                const ExactOutcome outcome = search.run(matrix, limit, NEVER_SPENT);
                ASSERT_TRUE(outcome.finished) << search.name;
                EXPECT_EQ(outcome.cheapest, std::min(limit, cheapest)) << search.name << ", limit " << limit;
            }
        }
    }
}

TEST_P(SettledStage, AnExhaustedBudgetLeavesAnUpperBound) {
    std::mt19937 random(4);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = 5 + trial % 4;
        const RouteMatrix matrix = matrixOf(n, randomCosts(GetParam().kind, n, random));
        const int cheapest = std::min(32767, cheapestRouteByTrial(matrix));
        for (const ExactSearch& search : EXACT_SEARCHES) {
            const ExactOutcome outcome = search.run(matrix, 32767, 1);
            EXPECT_LE(outcome.problems, 2) << search.name;
            EXPECT_GE(outcome.cheapest, cheapest) << search.name;
        }
        // Past its first problem, the assignment search stops in mid-branch,
        // with whatever route it found by then.
        const Work fewProblems = assignmentWork(n) + 3 * assignmentFromSolvedWork(n);
        const AssignmentSearchOutcome outcome = cheapestRouteByAssignments(matrix, 32767, fewProblems);
        EXPECT_LE(outcome.work, fewProblems + assignmentFromSolvedWork(n));
        EXPECT_GE(outcome.cheapest, cheapest);
        if (outcome.finished) {
            EXPECT_EQ(outcome.cheapest, cheapest);
        }
    }
}

// The cheapest path of inner legs from `from` through every city of
// `through` to `to`, by trying every order, or NO_PATH.
int cheapestPathByTrial(const RouteMatrix& matrix, int from, CitySet through, int to) {
    int best = NO_PATH;
    tryEveryPath(matrix, from, through | cityBit(to), [&](int last, int cost) {
        if (last == to) best = std::min(best, cost);
    });
    return best;
}

TEST_P(SettledStage, PathsCostAtLeastTheLimitExactlyWhereNoneIsCheaper) {
    std::mt19937 random(6);
    for (int trial = 0; trial < 150; ++trial) {
        const int n = 3 + trial % 6;
        const RouteMatrix matrix = matrixOf(n, randomCosts(GetParam().kind, n, random));
        // Any city may start the path, city 1 too; any other but city 1
        // ends it, through some of the rest.
        const int from = static_cast<int>(random() % static_cast<unsigned>(n));
        int to = 1 + static_cast<int>(random() % static_cast<unsigned>(n - 1));
        if (to == from) to = to % (n - 1) + 1;
        const CitySet through = static_cast<CitySet>(random()) & matrix.allButStart & ~cityBit(from) & ~cityBit(to);
        const int cheapest = cheapestPathByTrial(matrix, from, through, to);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities, from " +
                     std::to_string(from) + " to " + std::to_string(to));
        const int reachable = cheapest == NO_PATH ? 32767 : cheapest;
        for (const int limit : {reachable + 1, reachable, reachable - 3}) {
            PathSearchCost cost{};
            EXPECT_EQ(everyPathCostsAtLeast(matrix, from, through, to, limit, 100000, cost), cheapest >= limit)
                << "limit " << limit;
            EXPECT_GE(cost.relaxedProblems, 1);
            // Out of budget, it may fail to show what holds, never show
            // what does not.
            PathSearchCost briefCost{};
            if (everyPathCostsAtLeast(matrix, from, through, to, limit, 1, briefCost)) {
                EXPECT_GE(cheapest, limit);
            }
            EXPECT_LE(briefCost.relaxedProblems, 2);
        }
    }
}

// The dearest path of inner legs from `from` through every city of
// `cities`, ending at any, by trying every order, or -1 where none exists.
int dearestFullPathByTrial(const RouteMatrix& matrix, int from, CitySet cities) {
    int dearest = -1;
    tryEveryPath(matrix, from, cities, [&](int, int cost) { dearest = std::max(dearest, cost); });
    return dearest;
}

// The dearest path of inner legs from `from` through any of `cities`, at
// least one, ending at any, with `perCityLeftOut` for each city of `cities`
// it leaves out, by trying every order of every subset, or -1 where none
// exists.
int dearestPathByTrial(const RouteMatrix& matrix, int from, CitySet cities, int perCityLeftOut) {
    int dearest = -1;
    for (CitySet subset = cities; subset != 0; subset = (subset - 1) & cities) {
        const int leftOut = citiesIn(cities & ~subset) * perCityLeftOut;
        tryEveryPath(matrix, from, subset, [&](int, int cost) { dearest = std::max(dearest, cost + leftOut); });
    }
    return dearest;
}

// A small problem of the test's kind, and the city the paths leave and the
// cities they may pass through: any city may start them, city 1 too.
struct DearestPathCase {
    RouteMatrix matrix;
    int from;
    CitySet cities;
};

DearestPathCase drawDearestPathCase(Kind kind, int trial, std::mt19937& random) {
    const int n = 3 + trial % 6;
    DearestPathCase drawn{matrixOf(n, randomCosts(kind, n, random)), 0, 0};
    drawn.from = static_cast<int>(random() % static_cast<unsigned>(n));
    const CitySet others = drawn.matrix.allButStart & ~cityBit(drawn.from);
    drawn.cities = static_cast<CitySet>(random()) & others;
    if (drawn.cities == 0) drawn.cities = others;
    return drawn;
}

// A search for whether every path of some kind costs at most a ceiling,
// `shows(ceiling, problemBudget)`, against the dearest such path by trial
// (-1 where none exists): shown exactly where none is dearer, given budget
// enough, and out of budget never shown where one is.
template <typename Shows>
void expectShownExactlyWhereNoneIsDearer(int dearest, Shows shows) {
    const int reachable = std::max(dearest, 0);
    for (const int ceiling : {reachable + 3, reachable, reachable - 1}) {
        EXPECT_EQ(shows(ceiling, 100000), dearest <= ceiling) << "ceiling " << ceiling;
        if (shows(ceiling, 1)) {
            EXPECT_LE(dearest, ceiling) << "ceiling " << ceiling << ", out of budget";
        }
    }
}

TEST_P(SettledStage, FullPathsCostAtMostTheCeilingExactlyWhereNoneIsDearer) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 150; ++trial) {
        const DearestPathCase drawn = drawDearestPathCase(GetParam().kind, trial, random);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(drawn.matrix.cityCount) +
                     " cities, from " + std::to_string(drawn.from));
        expectShownExactlyWhereNoneIsDearer(
            dearestFullPathByTrial(drawn.matrix, drawn.from, drawn.cities), [&](int ceiling, int problemBudget) {
                PathSearchCost cost{};
                return everyFullPathCostsAtMost(drawn.matrix, drawn.from, drawn.cities, ceiling, problemBudget, cost);
            });
    }
}

TEST_P(SettledStage, PathsThatLeaveCitiesOutCostAtMostTheCeilingExactlyWhereNoneIsDearer) {
    std::mt19937 random(8);
    for (int trial = 0; trial < 150; ++trial) {
        const DearestPathCase drawn = drawDearestPathCase(GetParam().kind, trial, random);
        // Nothing, a little, and more than a leg for each city left out.
        const int perCityLeftOut = trial % 3 == 0 ? 0 : trial % 3 == 1 ? 7 : 400;
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(drawn.matrix.cityCount) +
                     " cities, from " + std::to_string(drawn.from) + ", " + std::to_string(perCityLeftOut) +
                     " a city left out");
        expectShownExactlyWhereNoneIsDearer(dearestPathByTrial(drawn.matrix, drawn.from, drawn.cities, perCityLeftOut),
                                            [&](int ceiling, int problemBudget) {
                                                PathSearchCost cost{};
                                                return everyPathFromCostsAtMost(drawn.matrix, drawn.from, drawn.cities,
                                                                                ceiling, perCityLeftOut, problemBudget,
                                                                                cost);
                                            });
    }
}

// Which relaxation runs rests on a test of the legs that one compiler has
// got wrong before; both relaxations give exact results, so only the
// outcome's account of which one ran shows the choice.
struct RelaxationCase {
    std::string name;
    // Turns a symmetric cost matrix (row by row) of n cities into the case's.
    void (*change)(std::vector<int>& cost, int n);
    Relaxation expected;
};

void PrintTo(const RelaxationCase& relaxationCase, std::ostream* out) {
    *out << relaxationCase.name;
}

class RelaxationChoice : public testing::TestWithParam<RelaxationCase> {};

TEST_P(RelaxationChoice, OneTreesExactlyWhereEveryLegCostsTheSameBothWays) {
    std::mt19937 random(5);
    for (int n = 3; n <= 9; ++n) {
        std::vector<int> cost = randomCosts(Kind::symmetric, n, random);
        GetParam().change(cost, n);
        const LagrangianOutcome outcome =
            cheapestRouteByLagrangianBounds(matrixOf(n, cost), 32767, std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(outcome.relaxation, GetParam().expected) << n << " cities";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Legs, RelaxationChoice,
    testing::Values(RelaxationCase{"symmetric", [](std::vector<int>&, int) {}, Relaxation::oneTrees},
                    RelaxationCase{"an edge missing both ways",
                                   [](std::vector<int>& cost, int n) {
                                       cost[static_cast<std::size_t>(1 * n + 2)] = 0;
                                       cost[static_cast<std::size_t>(2 * n + 1)] = 0;
                                   },
                                   Relaxation::oneTrees},
                    RelaxationCase{"a closing leg dearer by 1",
                                   [](std::vector<int>& cost, int n) { ++cost[static_cast<std::size_t>((n - 1) * n)]; },
                                   Relaxation::oneArborescences},
                    RelaxationCase{"an inner leg missing one way",
                                   [](std::vector<int>& cost, int n) { cost[static_cast<std::size_t>(2 * n + 1)] = 0; },
                                   Relaxation::oneArborescences},
                    RelaxationCase{"an inner leg negative one way",
                                   [](std::vector<int>& cost, int n) { cost[static_cast<std::size_t>(n + 2)] *= -1; },
                                   Relaxation::oneArborescences},
                    RelaxationCase{"directed",
                                   [](std::vector<int>& cost, int n) {
                                       for (int v = 0; v < n; ++v) {
                                           for (int w = 0; w < v; ++w)
                                               cost[static_cast<std::size_t>(v * n + w)] += v + w;
                                       }
                                   },
                                   Relaxation::oneArborescences}),
    [](const testing::TestParamInfo<RelaxationCase>& info) { return testNameFrom(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Kinds, SettledStage,
                         testing::Values(KindCase{"directed", Kind::directed}, KindCase{"symmetric", Kind::symmetric},
                                         KindCase{"sparse", Kind::sparse},
                                         KindCase{"negative closing legs", Kind::negativeClosing},
                                         KindCase{"many ties", Kind::ties}),
                         [](const testing::TestParamInfo<KindCase>& info) { return testNameFrom(info.param.name); });

}  // namespace
