#include "test_support/network_families.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "test_support/problem_folders.h"
#include "test_support/random_draws.h"

namespace {

constexpr CostRange SMALL_COSTS{1, 100};

// The legs a network keeps, between cities numbered from 0.
class Legs {
public:
    explicit Legs(int cityCount) : cityCount_(cityCount), kept_(static_cast<std::size_t>(cityCount * cityCount)) {}

    int cityCount() const { return cityCount_; }
    bool has(int from, int to) const { return kept_[at(from, to)]; }
    void add(int from, int to) { kept_[at(from, to)] = true; }
    // Both ways.
    void join(int a, int b) {
        add(a, b);
        add(b, a);
    }
    void separate(int a, int b) {
        kept_[at(a, b)] = false;
        kept_[at(b, a)] = false;
    }

private:
    std::size_t at(int from, int to) const { return static_cast<std::size_t>(from * cityCount_ + to); }

    int cityCount_;
    std::vector<bool> kept_;
};

std::vector<int> citiesFrom(int first, int count) {
    std::vector<int> cities(static_cast<std::size_t>(count));
    std::iota(cities.begin(), cities.end(), first);
    return cities;
}

// Joins each pair of `cities` with probability `density`.
void joinDensely(Legs& legs, const std::vector<int>& cities, double density, std::mt19937_64& random) {
    for (std::size_t a = 0; a < cities.size(); ++a) {
        for (std::size_t b = a + 1; b < cities.size(); ++b) {
            if (chance(random, density)) legs.join(cities[a], cities[b]);
        }
    }
}

double denseShare(std::mt19937_64& random) {
    return uniform(random, 70, 100) / 100.0;
}

// `legs` with the cities numbered in a random order, so that city 1 may
// stand anywhere in the shape.
Legs relabelled(const Legs& legs, std::mt19937_64& random) {
    std::vector<int> label = citiesFrom(0, legs.cityCount());
    std::shuffle(label.begin(), label.end(), random);
    Legs result(legs.cityCount());
    for (int from = 0; from < legs.cityCount(); ++from) {
        for (int to = 0; to < legs.cityCount(); ++to) {
            if (legs.has(from, to))
                result.add(label[static_cast<std::size_t>(from)], label[static_cast<std::size_t>(to)]);
        }
    }
    return result;
}

Problem problemOf(int n, const std::vector<int>& costs) {
    return matrixOf(n, [&](int i, int j) { return costs[static_cast<std::size_t>((i - 1) * n + (j - 1))]; });
}

// Random costs in `range` on the kept legs, the same both ways in about
// half the problems.
Problem withRandomCosts(const Legs& legs, CostRange range, std::mt19937_64& random) {
    const int n = legs.cityCount();
    const bool sameBothWays = chance(random, 0.5);
    std::vector<int> costs(static_cast<std::size_t>(n * n), 0);
    for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
            if (!legs.has(from, to)) continue;
            const std::size_t leg = static_cast<std::size_t>(from * n + to);
            const std::size_t reverse = static_cast<std::size_t>(to * n + from);
            costs[leg] = sameBothWays && to < from && legs.has(to, from) ? costs[reverse]
                                                                         : uniform(random, range.low, range.high);
        }
    }
    return problemOf(n, costs);
}

CostRange costRangeOf(CostLevel level, int n, std::mt19937_64& random) {
    return level == CostLevel::small ? SMALL_COSTS : nearLimitRange(n, random);
}

// `n` cities of a real problem with at least that many, in its order or
// shuffled, each keeping its k cheapest legs out (legs the real problem
// lacks, of cost 0 or below, are never chosen); its distances scaled
// linearly into the level's range.
Problem nearestNeighbours(bool bothWays, CostLevel level, int n, std::mt19937_64& random) {
    std::vector<const Problem*> sources;
    for (const ProblemFolder& real : realProblems()) {
        if (real.problem.cityCount >= n) sources.push_back(&real.problem);
    }
    const Problem& source = *sources[static_cast<std::size_t>(uniform(random, 0, int(sources.size()) - 1))];
    const int m = source.cityCount;
    std::vector<int> cities = citiesFrom(0, m);
    std::shuffle(cities.begin(), cities.end(), random);
    cities.resize(static_cast<std::size_t>(n));
    if (chance(random, 0.5)) std::sort(cities.begin(), cities.end());
    const auto distance = [&](int from, int to) {
        if (from == to) return 0;
        return int{source.costs[static_cast<std::size_t>(cities[static_cast<std::size_t>(from)] * m +
                                                         cities[static_cast<std::size_t>(to)])]};
    };

    const int k = uniform(random, 2, 6);
    Legs legs(n);
    for (int from = 0; from < n; ++from) {
        std::vector<int> nearest;
        for (int to = 0; to < n; ++to) {
            if (distance(from, to) > 0) nearest.push_back(to);
        }
        std::stable_sort(nearest.begin(), nearest.end(),
                         [&](int a, int b) { return distance(from, a) < distance(from, b); });
        nearest.resize(std::min(nearest.size(), static_cast<std::size_t>(k)));
        for (const int to : nearest) {
            if (bothWays) {
                legs.join(from, to);
            } else {
                legs.add(from, to);
            }
        }
    }

    // A reverse leg the real problem lacks takes the chosen leg's distance.
    const auto legDistance = [&](int from, int to) {
        return distance(from, to) > 0 ? distance(from, to) : distance(to, from);
    };
    int shortest = INT16_MAX;
    int longest = 0;
    for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
            if (!legs.has(from, to)) continue;
            shortest = std::min(shortest, legDistance(from, to));
            longest = std::max(longest, legDistance(from, to));
        }
    }
    const CostRange range = costRangeOf(level, n, random);
    std::vector<int> costs(static_cast<std::size_t>(n * n), 0);
    for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) {
            if (!legs.has(from, to)) continue;
            const long long above = legDistance(from, to) - shortest;
            costs[static_cast<std::size_t>(from * n + to)] =
                range.low +
                static_cast<int>(longest == shortest ? 0 : above * (range.high - range.low) / (longest - shortest));
        }
    }
    return problemOf(n, costs);
}

// 2 to 4 clusters of at least `gates` cities each (at least one city more
// than its gate somewhere, with one gate), a single cluster where `n` is
// too small for two. Each cluster's first city is its entry gate and its
// `gates`-th its exit; each exit is joined to the next cluster's entry, in
// a ring, and any two gates of different clusters with probability 0.3.
Legs gatedClusters(int n, int gates, std::mt19937_64& random) {
    const int mostClusters = std::max(1, gates == 1 ? n - 1 : n / 2);
    const int clusterCount = std::min(uniform(random, 2, 4), mostClusters);
    std::vector<int> sizes(static_cast<std::size_t>(clusterCount), std::min(gates, n));
    for (int extra = n - clusterCount * sizes.front(); extra > 0; --extra) {
        ++sizes[static_cast<std::size_t>(uniform(random, 0, clusterCount - 1))];
    }
    Legs legs(n);
    const double density = denseShare(random);
    std::vector<int> entries;
    std::vector<int> exits;
    int first = 0;
    for (const int size : sizes) {
        joinDensely(legs, citiesFrom(first, size), density, random);
        entries.push_back(first);
        exits.push_back(first + std::min(gates, size) - 1);
        first += size;
    }
    if (clusterCount < 2) return legs;
    for (std::size_t k = 0; k < exits.size(); ++k) legs.join(exits[k], entries[(k + 1) % entries.size()]);
    std::vector<std::pair<int, std::size_t>> gateCities;  // (city, cluster)
    for (std::size_t k = 0; k < entries.size(); ++k) {
        gateCities.emplace_back(entries[k], k);
        if (exits[k] != entries[k]) gateCities.emplace_back(exits[k], k);
    }
    for (std::size_t a = 0; a < gateCities.size(); ++a) {
        for (std::size_t b = a + 1; b < gateCities.size(); ++b) {
            if (gateCities[a].second != gateCities[b].second && chance(random, 0.3)) {
                legs.join(gateCities[a].first, gateCities[b].first);
            }
        }
    }
    return legs;
}

// Two dense halves, each of at least a third of the cities, joined by one
// edge.
Legs bridge(int n, std::mt19937_64& random) {
    const int margin = std::max(1, n / 3);
    const int firstHalf = uniform(random, margin, n - margin);
    Legs legs(n);
    const double density = denseShare(random);
    joinDensely(legs, citiesFrom(0, firstHalf), density, random);
    joinDensely(legs, citiesFrom(firstHalf, n - firstHalf), density, random);
    legs.join(uniform(random, 0, firstHalf - 1), uniform(random, firstHalf, n - 1));
    return legs;
}

// City 0 and two dense parts of the others, each with at least a third of
// them, city 0 in both.
Legs cutCity(int n, std::mt19937_64& random) {
    const int others = n - 1;
    const int margin = std::max(1, others / 3);
    const int firstPart = others < 2 ? others : uniform(random, margin, others - margin);
    Legs legs(n);
    const double density = denseShare(random);
    std::vector<int> first = citiesFrom(0, firstPart + 1);
    std::vector<int> second = citiesFrom(firstPart, others - firstPart + 1);
    second.front() = 0;
    joinDensely(legs, first, density, random);
    joinDensely(legs, second, density, random);
    return legs;
}

// A smaller side (none at 2 cities) and a larger one, legs between them
// with probability 0.6..1, both ways. Every cycle alternates sides, so none
// covers the larger side. The smaller side is as large as it can be in
// half the problems, else at least a quarter of the cities: the nearly even
// split of many legs is the one that looks most like a network with a
// closed route.
Legs unbalancedBipartite(int n, std::mt19937_64& random) {
    const int mostSmaller = (n - 1) / 2;
    const int smaller =
        chance(random, 0.5) ? mostSmaller : uniform(random, std::min(mostSmaller, std::max(1, n / 4)), mostSmaller);
    const double density = uniform(random, 60, 100) / 100.0;
    Legs legs(n);
    for (int a = 0; a < smaller; ++a) {
        for (int b = smaller; b < n; ++b) {
            if (chance(random, density)) legs.join(a, b);
        }
    }
    return legs;
}

// Cities 0..9 as the Petersen graph: the outer five-cycle, the spokes and
// the inner pentagram.
void joinPetersen(Legs& legs) {
    for (int i = 0; i < 5; ++i) {
        legs.join(i, (i + 1) % 5);
        legs.join(i, i + 5);
        legs.join(i + 5, (i + 2) % 5 + 5);
    }
}

// Replaces city `city`, of degree 3, by a triangle of it and cities `added`
// and `added + 1`, each keeping one of its edges.
void replaceByTriangle(Legs& legs, int city, int added) {
    std::vector<int> neighbours;
    for (int other = 0; other < added; ++other) {
        if (legs.has(city, other)) neighbours.push_back(other);
    }
    for (int k = 1; k <= 2; ++k) {
        legs.separate(city, neighbours[static_cast<std::size_t>(k)]);
        legs.join(added + k - 1, neighbours[static_cast<std::size_t>(k)]);
    }
    legs.join(city, added);
    legs.join(added, added + 1);
    legs.join(added + 1, city);
}

// A graph of degree at most 3 without a closed route through all its
// cities, from what is known of such graphs:
// - 10 cities and more: the Petersen graph, with cities replaced by
//   triangles up to an even count (a closed route through a triangle runs
//   as one through the city did, so none arises), and for an odd count
//   one edge split by the last city (a closed route would run along it);
// - 5 to 9 cities, where every connected cubic graph has a closed route:
//   two cities joined by three paths of one or more cities each (a closed
//   route misses the inside of one path);
// - 2 to 4 cities: a path.
Legs cubicNoRoute(int n, std::mt19937_64& random) {
    Legs legs(n);
    if (n < 5) {
        for (int city = 0; city + 1 < n; ++city) legs.join(city, city + 1);
        return legs;
    }
    if (n < 10) {
        std::vector<int> insides{1, 1, 1};
        for (int extra = n - 5; extra > 0; --extra) ++insides[static_cast<std::size_t>(uniform(random, 0, 2))];
        int next = 2;
        for (const int inside : insides) {
            legs.join(0, next);
            for (int k = 1; k < inside; ++k) legs.join(next + k - 1, next + k);
            legs.join(next + inside - 1, 1);
            next += inside;
        }
        return legs;
    }
    joinPetersen(legs);
    int used = 10;
    for (; used + 2 <= n; used += 2) replaceByTriangle(legs, uniform(random, 0, used - 1), used);
    if (used < n) {
        std::vector<std::pair<int, int>> edges;
        for (int a = 0; a < used; ++a) {
            for (int b = a + 1; b < used; ++b) {
                if (legs.has(a, b)) edges.emplace_back(a, b);
            }
        }
        const auto [a, b] = edges[static_cast<std::size_t>(uniform(random, 0, int(edges.size()) - 1))];
        legs.separate(a, b);
        legs.join(a, used);
        legs.join(used, b);
    }
    return legs;
}

Legs undirectedShape(Network network, int n, std::mt19937_64& random) {
    switch (network) {
        case Network::twoGateClusters: return gatedClusters(n, 2, random);
        case Network::oneGateClusters: return gatedClusters(n, 1, random);
        case Network::bridge: return bridge(n, random);
        case Network::cutCity: return cutCity(n, random);
        case Network::unbalancedBipartite: return unbalancedBipartite(n, random);
        case Network::cubicNoRoute: return cubicNoRoute(n, random);
        case Network::nearestBothWays:
        case Network::nearestOneWay: break;
    }
    return Legs(n);
}

}  // namespace

CostRange nearLimitRange(int cityCount, std::mt19937_64& random) {
    const int middle = 32767 / cityCount;
    const int low = middle * uniform(random, 70, 98) / 100;
    return CostRange{low, middle * uniform(random, 100, 115) / 100};
}

Problem makeNetwork(Network network, CostLevel level, int cityCount, std::mt19937_64& random) {
    if (network == Network::nearestBothWays || network == Network::nearestOneWay) {
        return nearestNeighbours(network == Network::nearestBothWays, level, cityCount, random);
    }
    const Legs legs = relabelled(undirectedShape(network, cityCount, random), random);
    return withRandomCosts(legs, costRangeOf(level, cityCount, random), random);
}
