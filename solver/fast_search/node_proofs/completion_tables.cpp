#include "solver/fast_search/node_proofs/completion_tables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

namespace {

// A row is computed in lanes of 16-bit values, eight to a vector, with
// saturating arithmetic: the one hot loop of the program.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
constexpr int LANES_PER_VECTOR = 8;
constexpr int VECTORS_PER_ROW = (MAX_CITIES + LANES_PER_VECTOR - 1) / LANES_PER_VECTOR;

struct LaneRow {
    Lanes vectors[VECTORS_PER_ROW];

    std::uint16_t lane(int index) const { return vectors[index / LANES_PER_VECTOR][index % LANES_PER_VECTOR]; }
    void setLane(int index, std::uint16_t value) {
        vectors[index / LANES_PER_VECTOR][index % LANES_PER_VECTOR] = value;
    }
};

// Legs by target city, lane v holding the leg v -> w: for the cheapest
// table SATURATED where there is none, for the largest table 0, with a
// mask that removes the missing legs.
struct LegsInto {
    LaneRow forCheapest[MAX_CITIES];
    LaneRow forLargest[MAX_CITIES];
    LaneRow present[MAX_CITIES];
};

Lanes saturatingAdd(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return sum | reinterpret_cast<Lanes>(sum < a);
}

Lanes lanesOf(std::uint16_t value) {
    return Lanes{} + value;
}

// One row of both tables from the rows it extends, by the recurrences of
// O7; the saturating sums keep cheapest from overstating and largest from
// understating.
void fillRow(CompletionTables& tables, const LegsInto& legs, int row, CitySet unvisited, int n,
             std::uint16_t boundTerm) {
    LaneRow cheapest;
    LaneRow largest;
    for (int i = 0; i < VECTORS_PER_ROW; ++i) {
        cheapest.vectors[i] = lanesOf(SATURATED);
        largest.vectors[i] = lanesOf(boundTerm);
    }
    for (const int w : citiesOf(unvisited)) {
        assert(w >= 1);
        const int from = (row ^ (1 << (w - 1))) * n + w;
        const Lanes cheapestAfter = lanesOf(tables.cheapest[from]);
        const Lanes largestAfter = lanesOf(tables.largest[from]);
        for (int i = 0; i < VECTORS_PER_ROW; ++i) {
            const Lanes viaW = saturatingAdd(legs.forCheapest[w].vectors[i], cheapestAfter);
            cheapest.vectors[i] = viaW < cheapest.vectors[i] ? viaW : cheapest.vectors[i];
            const Lanes reach = saturatingAdd(legs.forLargest[w].vectors[i], largestAfter) & legs.present[w].vectors[i];
            largest.vectors[i] = reach > largest.vectors[i] ? reach : largest.vectors[i];
        }
    }
    for (int v = 0; v < n; ++v) {
        tables.cheapest[row * n + v] = cheapest.lane(v);
        tables.largest[row * n + v] = largest.lane(v);
    }
}

}  // namespace

void buildCompletionTables(CompletionTables& tables, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    assert(n >= 1 && n <= MAX_CITIES);
    tables.rowLength = n;
    tables.closingOffset = 0;
    for (int v = 0; v < n; ++v) {
        if (matrix.closingLeg[v] != NO_LEG) tables.closingOffset = std::min(tables.closingOffset, matrix.closingLeg[v]);
    }
    // Every lane is read by the vector code, those of cities beyond n too:
    // all start as zero, and those beyond n are never stored.
    LegsInto legs{};
    for (int w = 0; w < n; ++w) {
        for (int v = 0; v < n; ++v) {
            const int leg = matrix.innerLeg[v][w];
            legs.forCheapest[w].setLane(v, static_cast<std::uint16_t>(leg > 0 ? leg : SATURATED));
            legs.forLargest[w].setLane(v, static_cast<std::uint16_t>(leg));
            legs.present[w].setLane(v, static_cast<std::uint16_t>(leg > 0 ? 0xFFFF : 0));
        }
    }
    for (int v = 0; v < n; ++v) {
        const int leg = matrix.closingLeg[v];
        tables.cheapest[v] = static_cast<std::uint16_t>(leg != NO_LEG ? leg - tables.closingOffset : SATURATED);
        tables.largest[v] = static_cast<std::uint16_t>(std::max(leg, 0));
    }
    const std::uint32_t boundStep = static_cast<std::uint32_t>(std::max(matrix.minEdgeCost, 0));
    const std::uint32_t saturated = SATURATED;
    const int rows = 1 << (n - 1);
    for (int row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        const std::uint32_t boundTerm =
            std::min(static_cast<std::uint32_t>(citiesIn(unvisited)) * boundStep, saturated);
        fillRow(tables, legs, row, unvisited, n, static_cast<std::uint16_t>(boundTerm));
    }
    tables.built = true;
}

namespace {

unsigned entryOf(const CompletionTables& tables, CitySet unvisited, int last) {
    return (unvisited >> 1) * static_cast<unsigned>(tables.rowLength) + static_cast<unsigned>(last);
}

}  // namespace

int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    return tables.cheapest[entryOf(tables, unvisited, last)] + tables.closingOffset;
}

int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    return tables.largest[entryOf(tables, unvisited, last)];
}
