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

// Legs by target city: legInto[w][v] is the leg v -> w, or SATURATED for
// none (cheapest) and 0 for none (largest, where legMask removes it).
std::uint16_t legInto[MAX_CITIES][MAX_CITIES];
std::uint16_t legIntoOrNothing[MAX_CITIES][MAX_CITIES];
std::uint16_t legMask[MAX_CITIES][MAX_CITIES];

std::uint16_t saturate(std::uint32_t value) {
    return static_cast<std::uint16_t>(std::min(value, SATURATED));
}

// One row of both tables from the rows it extends. Kept free of branches
// over cities so that it vectorises.
void fillRow(int row, CitySet unvisited, int n, std::uint32_t boundTerm) {
    std::uint16_t* cheapest = cheapestTable + row * n;
    std::uint16_t* largest = largestTable + row * n;
    for (int v = 0; v < n; ++v) {
        cheapest[v] = static_cast<std::uint16_t>(SATURATED);
        largest[v] = static_cast<std::uint16_t>(boundTerm);
    }
    for (CitySet rest = unvisited; rest != 0; rest &= rest - 1) {
        const int w = std::countr_zero(rest);
        const int from = (row ^ (1 << (w - 1))) * n + w;
        const std::uint32_t cheapestAfter = cheapestTable[from];
        const std::uint32_t largestAfter = largestTable[from];
        for (int v = 0; v < n; ++v) {
            const std::uint16_t viaW = saturate(legInto[w][v] + cheapestAfter);
            cheapest[v] = std::min(cheapest[v], viaW);
            const std::uint16_t reach = saturate(legIntoOrNothing[w][v] + largestAfter) & legMask[w][v];
            largest[v] = std::max(largest[v], reach);
        }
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
            legInto[w][v] = static_cast<std::uint16_t>(leg > 0 ? leg : SATURATED);
            legIntoOrNothing[w][v] = static_cast<std::uint16_t>(leg);
            legMask[w][v] = static_cast<std::uint16_t>(leg > 0 ? 0xFFFF : 0);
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
        const std::uint32_t boundTerm = saturate(static_cast<std::uint32_t>(std::popcount(unvisited)) * boundStep);
        fillRow(row, unvisited, n, boundTerm);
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
