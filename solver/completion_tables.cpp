#include "solver/completion_tables.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int TABLE_ROWS = 1 << (MAX_CITIES - 1);
constexpr std::uint32_t SATURATED = 0xFFFF;

// Row `unvisited >> 1`, column `last`, with a row as long as the city count.
std::uint16_t cheapestTable[TABLE_ROWS * MAX_CITIES];
std::uint16_t largestTable[TABLE_ROWS * MAX_CITIES];

// cheapestTable holds the cost minus closingOffset, the cheapest closing
// leg, so that every entry is non-negative.
int closingOffset;
int rowLength;
bool built;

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

// Legs by target city: legInto[w] holds the leg v -> w in lane v, or
// SATURATED for none (cheapest) and 0 for none (largest, where legMask
// removes it).
LaneRow legInto[MAX_CITIES];
LaneRow legIntoOrNothing[MAX_CITIES];
LaneRow legMask[MAX_CITIES];

Lanes saturatingAdd(Lanes a, Lanes b) {
    const Lanes sum = a + b;
    return sum | reinterpret_cast<Lanes>(sum < a);
}

Lanes lanesOf(std::uint16_t value) {
    return Lanes{} + value;
}

// One row of both tables from the rows it extends.
void fillRow(int row, CitySet unvisited, int n, std::uint16_t boundTerm) {
    LaneRow cheapest;
    LaneRow largest;
    for (int i = 0; i < VECTORS_PER_ROW; ++i) {
        cheapest.vectors[i] = lanesOf(static_cast<std::uint16_t>(SATURATED));
        largest.vectors[i] = lanesOf(boundTerm);
    }
    for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
        const int w = std::countr_zero(rest);
        const int from = (row ^ (1 << (w - 1))) * n + w;
        const Lanes cheapestAfter = lanesOf(cheapestTable[from]);
        const Lanes largestAfter = lanesOf(largestTable[from]);
        for (int i = 0; i < VECTORS_PER_ROW; ++i) {
            const Lanes viaW = saturatingAdd(legInto[w].vectors[i], cheapestAfter);
            cheapest.vectors[i] = viaW < cheapest.vectors[i] ? viaW : cheapest.vectors[i];
            const Lanes reach = saturatingAdd(legIntoOrNothing[w].vectors[i], largestAfter) & legMask[w].vectors[i];
            largest.vectors[i] = reach > largest.vectors[i] ? reach : largest.vectors[i];
        }
    }
    for (int v = 0; v < n; ++v) {
        cheapestTable[row * n + v] = cheapest.lane(v);
        largestTable[row * n + v] = largest.lane(v);
    }
}

}  // namespace

void buildCompletionTables(const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    rowLength = n;
    closingOffset = 0;
    for (int v = 0; v < n; ++v) {
        if (matrix.closingLeg[v] != 0) closingOffset = std::min(closingOffset, matrix.closingLeg[v]);
    }
    for (int w = 0; w < n; ++w) {
        for (int v = 0; v < n; ++v) {
            const int leg = matrix.innerLeg[v][w];
            legInto[w].setLane(v, static_cast<std::uint16_t>(leg > 0 ? leg : SATURATED));
            legIntoOrNothing[w].setLane(v, static_cast<std::uint16_t>(leg));
            legMask[w].setLane(v, static_cast<std::uint16_t>(leg > 0 ? 0xFFFF : 0));
        }
    }
    for (int v = 0; v < n; ++v) {
        const int leg = matrix.closingLeg[v];
        cheapestTable[v] = static_cast<std::uint16_t>(leg != 0 ? leg - closingOffset : SATURATED);
        largestTable[v] = static_cast<std::uint16_t>(std::max(leg, 0));
    }
    const std::uint32_t boundStep = static_cast<std::uint32_t>(std::max(matrix.minEdgeCost, 0));
    const int rows = 1 << (n - 1);
    for (int row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        const std::uint32_t boundTerm =
            std::min(static_cast<std::uint32_t>(std::popcount(unvisited)) * boundStep, SATURATED);
        fillRow(row, unvisited, n, static_cast<std::uint16_t>(boundTerm));
    }
    built = true;
}

bool completionTablesBuilt() {
    return built;
}

void discardCompletionTables() {
    built = false;
}

int cheapestCompletionBound(CitySet unvisited, int last) {
    return cheapestTable[(unvisited >> 1) * static_cast<unsigned>(rowLength) + static_cast<unsigned>(last)] +
           closingOffset;
}

int largestCompletionBound(CitySet unvisited, int last) {
    return largestTable[(unvisited >> 1) * static_cast<unsigned>(rowLength) + static_cast<unsigned>(last)];
}
