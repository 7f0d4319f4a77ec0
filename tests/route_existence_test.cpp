// Whether a closed route exists at all: the certificates that none does,
// the promise of one where legs are many, the search for any route and the
// table of which completions exist, against networks whose answer is known
// and against trying every order.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solver/fast_search/existence/certificates.h"
#include "solver/fast_search/existence/completion_bits.h"
#include "solver/fast_search/existence/route_existence.h"
#include "solver/fast_search/route_matrix.h"
#include "test_support/test_name.h"

namespace {

constexpr std::int64_t UNLIMITED = std::numeric_limits<std::int64_t>::max();

// A network of `cities` cities from legs written "a-b" (both ways) or
// "a>b" (one way), numbered from 1; each leg costs 1 + its place in the
// list, so that no two routes tie by accident.
RouteMatrix network(int cities, const std::string& legs) {
    std::vector<int> cost(static_cast<std::size_t>(cities * cities), 0);
    std::istringstream words(legs);
    std::string leg;
    int next = 1;
    while (words >> leg) {
        const std::size_t mark = leg.find_first_of("->");
        const int from = std::stoi(leg.substr(0, mark)) - 1;
        const int to = std::stoi(leg.substr(mark + 1)) - 1;
        cost[static_cast<std::size_t>(from * cities + to)] = next;
        if (leg[mark] == '-') cost[static_cast<std::size_t>(to * cities + from)] = next;
        ++next;
    }
    RouteMatrix matrix{};
    fillRouteMatrix(matrix, cities, 1, [&](int v, int w) { return cost[static_cast<std::size_t>(v * cities + w)]; });
    return matrix;
}

// Whether a path from `last` through every city of `unvisited` closes into
// city 1, by trying every order.
bool completionByTrial(const RouteMatrix& matrix, CitySet unvisited, int last) {
    std::vector<int> order;
    for (const int city : citiesOf(unvisited)) order.push_back(city);
    do {
        int at = last;
        bool valid = true;
        for (const int city : order) {
            valid = valid && matrix.innerLeg[at][city] != NO_LEG;
            at = city;
        }
        if (valid && matrix.closingLeg[at] != NO_LEG) return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

bool routeByTrial(const RouteMatrix& matrix) {
    return completionByTrial(matrix, matrix.allButStart, 0);
}

// Whether `order` is a closed route of `matrix` of cost `cost`.
bool isRoute(const RouteMatrix& matrix, const int* order, int cost) {
    const int n = matrix.cityCount;
    CitySet seen = 0;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        seen |= cityBit(order[i]);
        if (i > 0) {
            if (matrix.innerLeg[order[i - 1]][order[i]] == NO_LEG) return false;
            total += matrix.innerLeg[order[i - 1]][order[i]];
        }
    }
    return order[0] == 0 && seen == firstCities(n) && matrix.closingLeg[order[n - 1]] != NO_LEG &&
           total + matrix.closingLeg[order[n - 1]] == cost;
}

struct KnownNetwork {
    std::string name;
    int cities;
    std::string legs;
    NoRouteProof proof;
    bool routeExists;
};

void PrintTo(const KnownNetwork& known, std::ostream* out) {
    *out << known.name;
}

// The Petersen graph: an outer five-cycle, an inner five-pointed star, and
// spokes between them. Every city has three neighbours, no city is cut,
// the cities are covered by two five-cycles, and yet no route exists.
const char* const PETERSEN = "1-2 2-3 3-4 4-5 5-1 6-8 8-10 10-7 7-9 9-6 1-6 2-7 3-8 4-9 5-10";

std::vector<KnownNetwork> knownNetworks() {
    using P = NoRouteProof;
    return {
        {"a city with no leg out", 4, "1>2 2>3 3>1 3>4", P::cityWithoutLeg, false},
        {"no leg back to city 1", 4, "1>2 2>3 3>4", P::cityWithoutLeg, false},
        {"two cities both ways", 2, "1-2", P::none, true},
        {"two cities one way", 2, "1>2", P::cityWithoutLeg, false},
        {"two cycles joined one way", 4, "1-2 3-4 2>3", P::notStronglyConnected, false},
        {"two triangles joined by a bridge", 6, "1-2 2-3 3-1 4-5 5-6 6-4 3-4", P::cutCity, false},
        {"two triangles sharing a city", 5, "1-2 2-3 3-1 3-4 4-5 5-3", P::cutCity, false},
        // Each way across has a single leg, yet the two make a ring.
        {"two triangles joined by legs one way in a ring", 6, "1-2 2-3 3-1 4-5 5-6 6-4 3>4 6>1", P::none, true},
        {"two cities on one side, three on the other", 5, "1-3 1-4 1-5 2-3 2-4 2-5", P::noCoverByCycles, false},
        {"three cities on each side", 6, "1-4 1-5 1-6 2-4 2-5 2-6 3-4 3-5 3-6", P::none, true},
        // Cities 2 and 4 each have the neighbours 1 and 3 alone, which
        // closes the square 1-2-3-4 short of cities 5 and 6.
        {"two cities forced into a short cycle", 6, "1-2 2-3 3-4 4-1 1-5 5-6 6-3", P::forcedLegs, false},
        {"a ring one way", 5, "1>2 2>3 3>4 4>5 5>1", P::none, true},
        {"the Petersen graph", 10, PETERSEN, P::none, false},
    };
}

class KnownNetworks : public testing::TestWithParam<KnownNetwork> {};

TEST_P(KnownNetworks, EveryProofAndSearchAgreesWithTheAnswer) {
    const KnownNetwork& known = GetParam();
    const RouteMatrix matrix = network(known.cities, known.legs);
    ASSERT_EQ(routeByTrial(matrix), known.routeExists) << "the case's own answer is wrong";
    EXPECT_EQ(proofOfNoRoute(matrix), known.proof);

    const AnyRouteOutcome any = findAnyRoute(matrix, UNLIMITED);
    EXPECT_EQ(any.answer, known.routeExists ? AnyRouteOutcome::Answer::found : AnyRouteOutcome::Answer::noRoute);
    if (any.answer == AnyRouteOutcome::Answer::found) {
        EXPECT_TRUE(isRoute(matrix, any.order, any.cost));
    }

    static CompletionBits bits;
    buildCompletionBits(bits, matrix);
    int order[MAX_CITIES];
    int cost = 0;
    EXPECT_EQ(routeFromCompletionBits(bits, matrix, order, cost), known.routeExists);
    if (known.routeExists) {
        EXPECT_TRUE(isRoute(matrix, order, cost));
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, KnownNetworks, testing::ValuesIn(knownNetworks()), PrintedName());

// Random networks of every density, some one way, some both ways.
RouteMatrix randomNetwork(int n, std::mt19937& random) {
    const int density = 1 + static_cast<int>(random() % 8);
    const bool bothWays = random() % 2 == 0;
    std::vector<int> cost(static_cast<std::size_t>(n * n), 0);
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            if (v == w || static_cast<int>(random() % 10) >= density) continue;
            cost[static_cast<std::size_t>(v * n + w)] = 1 + static_cast<int>(random() % 9);
            if (bothWays) cost[static_cast<std::size_t>(w * n + v)] = cost[static_cast<std::size_t>(v * n + w)];
        }
    }
    RouteMatrix matrix{};
    fillRouteMatrix(matrix, n, 1, [&](int v, int w) { return cost[static_cast<std::size_t>(v * n + w)]; });
    return matrix;
}

TEST(RouteExistence, MatchesTryingEveryOrderOnRandomNetworks) {
    std::mt19937 random(7);
    static CompletionBits bits;
    int surelyExisting = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int n = 2 + trial % 7;
        const RouteMatrix matrix = randomNetwork(n, random);
        const bool exists = routeByTrial(matrix);
        SCOPED_TRACE("trial " + std::to_string(trial) + ", " + std::to_string(n) + " cities");
        if (proofOfNoRoute(matrix) != NoRouteProof::none) {
            EXPECT_FALSE(exists) << "a certificate denies a route";
        }
        if (routeSurelyExists(matrix)) {
            ++surelyExisting;
            EXPECT_TRUE(exists) << "many legs promise a route";
        }

        const AnyRouteOutcome any = findAnyRoute(matrix, UNLIMITED);
        ASSERT_NE(any.answer, AnyRouteOutcome::Answer::undecided);
        EXPECT_EQ(any.answer == AnyRouteOutcome::Answer::found, exists);
        if (exists) {
            EXPECT_TRUE(isRoute(matrix, any.order, any.cost));
        }
        // Out of steps, it may decide nothing, but never wrongly.
        const AnyRouteOutcome hurried = findAnyRoute(matrix, 1 + trial % 3);
        if (hurried.answer != AnyRouteOutcome::Answer::undecided) {
            EXPECT_EQ(hurried.answer == AnyRouteOutcome::Answer::found, exists);
        }

        buildCompletionBits(bits, matrix);
        for (int last = 1; last < n; ++last) {
            const CitySet unvisited = matrix.allButStart & ~cityBit(last) & static_cast<CitySet>(random());
            EXPECT_EQ(completionExists(bits, unvisited, last), completionByTrial(matrix, unvisited, last))
                << "from city " << last + 1 << " through " << unvisited;
        }
        EXPECT_EQ(completionExists(bits, matrix.allButStart, 0), exists);
    }
    // The networks as dense as the promise needs come up too.
    EXPECT_GT(surelyExisting, 0);
}

}  // namespace
