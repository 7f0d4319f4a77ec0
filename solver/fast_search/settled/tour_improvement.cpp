#include "solver/fast_search/settled/tour_improvement.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <random>

namespace {

// A route of legs that exist costs at most LARGEST_LEG_SUM; one with a
// missing leg, priced NO_PATH, costs more, whatever its other legs.
static_assert(NO_PATH - LARGEST_LEG_SUM > LARGEST_LEG_SUM);

struct Legs {
    int cityCount;
    // cost[v][w]: the leg v -> w, the closing leg when w is city 1.
    std::int64_t cost[MAX_CITIES][MAX_CITIES];
};

// A closed route as the cities in order, starting with city 1.
struct Tour {
    int city[MAX_CITIES];
    std::int64_t cost;
};

std::int64_t tourCost(const Legs& legs, const int* city) {
    const int n = legs.cityCount;
    std::int64_t total = 0;
    for (int i = 0; i < n; ++i) total += legs.cost[city[i]][city[(i + 1) % n]];
    return total;
}

// Reverses city[first..last] where that is cheaper; the sums of the run's
// legs in both directions make each test O(1).
bool improveByReversal(const Legs& legs, Tour& tour) {
    const int n = legs.cityCount;
    int* city = tour.city;
    std::int64_t forward[MAX_CITIES + 1];
    std::int64_t backward[MAX_CITIES + 1];
    forward[0] = backward[0] = 0;
    for (int i = 0; i < n; ++i) {
        forward[i + 1] = forward[i] + legs.cost[city[i]][city[(i + 1) % n]];
        backward[i + 1] = backward[i] + legs.cost[city[(i + 1) % n]][city[i]];
    }
    for (int first = 1; first < n - 1; ++first) {
        for (int last = first + 1; last < n; ++last) {
            const int before = city[first - 1];
            const int after = city[(last + 1) % n];
            const std::int64_t change = legs.cost[before][city[last]] + legs.cost[city[first]][after] -
                                        legs.cost[before][city[first]] - legs.cost[city[last]][after] +
                                        (backward[last] - backward[first]) - (forward[last] - forward[first]);
            if (change < 0) {
                std::reverse(city + first, city + last + 1);
                tour.cost += change;
                return true;
            }
        }
    }
    return false;
}

// Swaps the adjacent runs city[first..middle-1] and city[middle..last],
// keeping each run's direction, where that is cheaper. Moving one run of
// cities to another place is such a swap.
bool improveBySwap(const Legs& legs, Tour& tour) {
    const int n = legs.cityCount;
    int* city = tour.city;
    for (int first = 1; first < n - 1; ++first) {
        for (int middle = first + 1; middle < n; ++middle) {
            for (int last = middle; last < n; ++last) {
                const int before = city[first - 1];
                const int after = city[(last + 1) % n];
                const std::int64_t change = legs.cost[before][city[middle]] + legs.cost[city[last]][city[first]] +
                                            legs.cost[city[middle - 1]][after] - legs.cost[before][city[first]] -
                                            legs.cost[city[middle - 1]][city[middle]] - legs.cost[city[last]][after];
                if (change < 0) {
                    std::rotate(city + first, city + middle, city + last + 1);
                    tour.cost += change;
                    return true;
                }
            }
        }
    }
    return false;
}

void improve(const Legs& legs, Tour& tour) {
    while (improveByReversal(legs, tour) || improveBySwap(legs, tour)) {
    }
}

}  // namespace

int cheapRouteByLocalSearch(const RouteMatrix& matrix, const int* order, int kicks) {
    const int n = matrix.cityCount;
    if (n < 2) return NO_PATH;
    Legs legs{n, {}};
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            const int leg = w == 0 ? matrix.closingLeg[v] : matrix.innerLeg[v][w];
            legs.cost[v][w] = leg != NO_LEG ? leg : NO_PATH;
        }
    }
    Tour best{};
    std::copy_n(order, n, best.city);
    assert(best.city[0] == 0);
    best.cost = tourCost(legs, best.city);
    improve(legs, best);
    std::mt19937 random(20261212);
    // A kick reverses the order of three runs of cities, each kept in its
    // direction: no single move undoes it.
    for (int kick = 0; kick < kicks && n >= 6; ++kick) {
        Tour tour = best;
        int cut[4];
        do {
            for (int& c : cut) c = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
            std::sort(cut, cut + 4);
        } while (cut[0] == cut[1] || cut[1] == cut[2] || cut[2] == cut[3]);
        int* city = tour.city;
        // X Y Z, then Z X Y, then Z Y X.
        const int lengthX = cut[1] - cut[0];
        const int lengthZ = cut[3] - cut[2];
        std::rotate(city + cut[0], city + cut[2], city + cut[3]);
        std::rotate(city + cut[0] + lengthZ, city + cut[0] + lengthZ + lengthX, city + cut[3]);
        tour.cost = tourCost(legs, tour.city);
        improve(legs, tour);
        if (tour.cost < best.cost) best = tour;
    }
    return best.cost <= LARGEST_LEG_SUM ? static_cast<int>(best.cost) : NO_PATH;
}
