#include "solver/fast_search/existence/leg_graph.h"

#include <cassert>

namespace {

// Records that `a` and `b` are neighbours on every route; whether that is
// new.
bool makeAdjacent(LegGraph& graph, int a, int b) {
    const bool known = holdsCity(graph.adjacent[a], b);
    graph.adjacent[a] |= cityBit(b);
    graph.adjacent[b] |= cityBit(a);
    return !known;
}

// Removes every leg between `city` and the cities outside `kept`, both
// ways; whether any was there.
bool keepOnlyNeighbours(LegGraph& graph, int city, CitySet kept) {
    const CitySet dropped = (graph.out[city] | graph.in[city]) & ~kept;
    for (const int other : citiesOf(dropped)) {
        removeLeg(graph, city, other);
        removeLeg(graph, other, city);
    }
    return dropped != 0;
}

// One pass of the rules over every city; false on a contradiction. Sets
// `changed` when a leg was removed or a neighbour learnt.
bool applyCityRules(LegGraph& graph, bool& changed) {
    const int n = graph.cityCount;
    for (int v = 0; v < n; ++v) {
        if (graph.out[v] == 0 || graph.in[v] == 0) return false;
        if (citiesIn(graph.out[v]) == 1) {
            const int w = *citiesOf(graph.out[v]).begin();
            // Nothing else enters w, and w -> v would close a cycle of two.
            for (const int rival : citiesOf(graph.in[w] & ~cityBit(v))) removeLeg(graph, rival, w);
            if (holdsCity(graph.out[w], v)) removeLeg(graph, w, v);
            changed |= makeAdjacent(graph, v, w);
        }
        if (citiesIn(graph.in[v]) == 1) {
            const int u = *citiesOf(graph.in[v]).begin();
            for (const int rival : citiesOf(graph.out[u] & ~cityBit(v))) removeLeg(graph, u, rival);
            if (holdsCity(graph.in[u], v)) removeLeg(graph, v, u);
            changed |= makeAdjacent(graph, u, v);
        }
        if (graph.out[v] == 0 || graph.in[v] == 0) return false;
        // A route enters v from one city and leaves it for another.
        const CitySet possible = graph.out[v] | graph.in[v];
        if (citiesIn(possible) < 2) return false;
        if (citiesIn(possible) == 2) {
            for (const int neighbour : citiesOf(possible)) changed |= makeAdjacent(graph, v, neighbour);
        }
        const CitySet known = graph.adjacent[v];
        if (citiesIn(known) > 2) return false;
        if (citiesIn(known) == 2) changed |= keepOnlyNeighbours(graph, v, known);
    }
    return true;
}

// The runs of known neighbours: a closed one must hold every city, and an
// open one of three cities or more, short of every city, may not be closed
// by a leg between its ends. False on a contradiction.
bool applyRunRules(LegGraph& graph, bool& changed) {
    const int n = graph.cityCount;
    for (int v = 0; v < n; ++v) {
        if (citiesIn(graph.adjacent[v]) > 2) return false;
    }
    CitySet seen = 0;
    for (int start = 0; start < n; ++start) {
        if (holdsCity(seen, start) || graph.adjacent[start] == 0) continue;
        CitySet run = cityBit(start);
        CitySet frontier = run;
        while (frontier != 0) {
            CitySet next = 0;
            for (const int city : citiesOf(frontier)) next |= graph.adjacent[city];
            frontier = next & ~run;
            run |= frontier;
        }
        seen |= run;
        CitySet ends = 0;
        for (const int city : citiesOf(run)) {
            if (citiesIn(graph.adjacent[city]) < 2) ends |= cityBit(city);
        }
        const int size = citiesIn(run);
        if (ends == 0) {
            if (size < n) return false;
            continue;
        }
        if (size < 3 || size == n) continue;
        assert(citiesIn(ends) == 2);
        const int first = *citiesOf(ends).begin();
        const int last = *++citiesOf(ends).begin();
        if (holdsCity(graph.out[first], last) || holdsCity(graph.out[last], first)) {
            removeLeg(graph, first, last);
            removeLeg(graph, last, first);
            changed = true;
        }
    }
    return true;
}

// The cities reached from `from` through the sets `next`, within `allowed`.
CitySet reachedFrom(int from, const CitySet* next, CitySet allowed) {
    CitySet reached = cityBit(from);
    CitySet frontier = reached;
    while (frontier != 0) {
        CitySet step = 0;
        for (const int city : citiesOf(frontier)) step |= next[city];
        frontier = step & allowed & ~reached;
        reached |= frontier;
    }
    return reached;
}

// Kuhn's augmenting path from `left` for the cover by cycles: every city
// leaves once (left) and is entered once (right).
bool augment(const LegGraph& graph, int left, int* leftOfRight, CitySet& tried) {
    for (const int right : citiesOf(graph.out[left] & ~tried)) {
        tried |= cityBit(right);
        if (leftOfRight[right] < 0 || augment(graph, leftOfRight[right], leftOfRight, tried)) {
            leftOfRight[right] = left;
            return true;
        }
    }
    return false;
}

}  // namespace

LegGraph legGraphOf(const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    LegGraph graph{};
    graph.cityCount = n;
    for (int v = 0; v < n; ++v) {
        for (int w = 1; w < n; ++w) {
            if (matrix.innerLeg[v][w] != NO_LEG) graph.out[v] |= cityBit(w);
        }
        if (v != 0 && matrix.closingLeg[v] != NO_LEG) graph.out[v] |= cityBit(0);
        for (const int w : citiesOf(graph.out[v])) graph.in[w] |= cityBit(v);
    }
    return graph;
}

void removeLeg(LegGraph& graph, int from, int to) {
    graph.out[from] &= ~cityBit(to);
    graph.in[to] &= ~cityBit(from);
}

void forceLeg(LegGraph& graph, int from, int to) {
    for (const int other : citiesOf(graph.out[from] & ~cityBit(to))) removeLeg(graph, from, other);
}

bool removeUnusableLegs(LegGraph& graph) {
    assert(graph.cityCount >= 3);
    for (bool changed = true; changed;) {
        changed = false;
        if (!applyCityRules(graph, changed) || !applyRunRules(graph, changed)) return false;
    }
    return true;
}

bool stronglyConnected(const LegGraph& graph) {
    const CitySet every = firstCities(graph.cityCount);
    return reachedFrom(0, graph.out, every) == every && reachedFrom(0, graph.in, every) == every;
}

int cutCity(const LegGraph& graph) {
    const int n = graph.cityCount;
    CitySet neighbours[MAX_CITIES];
    for (int v = 0; v < n; ++v) neighbours[v] = graph.out[v] | graph.in[v];
    const CitySet every = firstCities(n);
    for (int cut = 0; cut < n && n >= 3; ++cut) {
        const CitySet rest = every & ~cityBit(cut);
        const int from = cut == 0 ? 1 : 0;
        if (reachedFrom(from, neighbours, rest) != rest) return cut;
    }
    return -1;
}

bool coveredByCycles(const LegGraph& graph) {
    const int n = graph.cityCount;
    int leftOfRight[MAX_CITIES];
    for (int v = 0; v < n; ++v) leftOfRight[v] = -1;
    for (int left = 0; left < n; ++left) {
        CitySet tried = 0;
        if (!augment(graph, left, leftOfRight, tried)) return false;
    }
    return true;
}
