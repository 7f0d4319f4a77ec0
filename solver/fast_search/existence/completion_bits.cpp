/*
 * Decides which path completions exist by dynamic programming over subsets of unvisited cities,
 * one set of start cities per subset, filled once by buildCompletionBits and afterwards only read.
 * completionExists looks up a single entry, and routeFromCompletionBits walks the table from city
 * 1 to recover a whole route, so both need the table built first.
 */
#include "solver/fast_search/existence/completion_bits.h"

#include <algorithm>
#include <cassert>

namespace {

// Unvisited sets never hold city 0, so dropping its bit packs them into rows 0 to 2^(n-1)-1; for
// example {1,3}, bits 0b1010, becomes row 5.
std::size_t rowOf(CitySet unvisited) {
    assert(!holdsCity(unvisited, 0));
    return unvisited >> 1;
}

}  // namespace

void buildCompletionBits(CompletionBits& bits, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    assert(n >= 2 && n <= MAX_CITIES);
    // predecessors[v] holds the cities with an inner leg into v; entry 0 stays empty.
    CitySet predecessors[MAX_CITIES] = {};
    for (int u = 0; u < n; ++u) {
        for (int v = 1; v < n; ++v) {
            if (matrix.innerLeg[u][v] != NO_LEG) predecessors[v] |= cityBit(u);
        }
    }
    const std::size_t rows = std::size_t{1} << (n - 1);
    std::fill_n(bits.startsOf, rows, CitySet{0});
    for (int v = 1; v < n; ++v) {
        if (matrix.closingLeg[v] != NO_LEG) bits.startsOf[0] |= cityBit(v);
    }
    // A completion from u through U + v that goes to v first is a leg u -> v
    // and a completion from v through U; the sets grow, so every row is
    // whole before it is read.
    for (std::size_t row = 0; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        for (const int v : citiesOf(bits.startsOf[row] & ~cityBit(0))) {
            const CitySet widened = unvisited | cityBit(v);
            bits.startsOf[rowOf(widened)] |= predecessors[v] & ~widened;
        }
    }
    bits.built = true;
}

bool completionExists(const CompletionBits& bits, CitySet unvisited, int last) {
    assert(bits.built);
    return holdsCity(bits.startsOf[rowOf(unvisited)], last);
}

bool routeFromCompletionBits(const CompletionBits& bits, const RouteMatrix& matrix, int* order, int& cost) {
    if (!completionExists(bits, matrix.allButStart, 0)) return false;
    int last = 0;
    CitySet unvisited = matrix.allButStart;
    order[0] = 0;
    cost = 0;
    for (int placed = 1; unvisited != 0; ++placed) {
        int next = -1;
        for (const int w : citiesOf(unvisited)) {
            const int leg = matrix.innerLeg[last][w];
            // When w is the last city this reads row 0, so the route only ends where a closing leg
            // exists.
            if (leg == NO_LEG || !completionExists(bits, unvisited & ~cityBit(w), w)) continue;
            if (next < 0 || leg < matrix.innerLeg[last][next]) next = w;
        }
        assert(next >= 0);
        cost += matrix.innerLeg[last][next];
        order[placed] = next;
        unvisited &= ~cityBit(next);
        last = next;
    }
    cost += matrix.closingLeg[last];
    return true;
}
