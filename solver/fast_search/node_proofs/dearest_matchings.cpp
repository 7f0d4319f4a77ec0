#include "solver/fast_search/node_proofs/dearest_matchings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "runtime/int16.h"
#include "solver/fast_search/sentinels.h"

namespace {

using Cost = std::int64_t;

// A pairing costs CEILING less its leg, so that the dearest pairings are
// the cheapest and every cost is positive; one that does not leave `last`
// costs DETOUR more, so that the cheapest pairings of each size leave
// `last` wherever any does: DETOUR exceeds what the legs of a whole
// pairing can make up.
constexpr Cost CEILING = Cost{INT16_HIGHEST} + 1;
constexpr Cost DETOUR = Cost{1} << 20;
static_assert(DETOUR > MAX_CITIES * CEILING);
constexpr Cost UNREACHED_COLUMN = std::numeric_limits<Cost>::max() / 4;

struct Pairings {
    // Row 0 is `last`, rows 1.. and columns 0.. the unvisited cities in
    // order; a pairing that is not a leg has no arc.
    int rows;
    int columns;
    int rowCity[MAX_CITIES + 1];
    int columnCity[MAX_CITIES];
    int leg[MAX_CITIES + 1][MAX_CITIES];
    Cost cost[MAX_CITIES + 1][MAX_CITIES];
    int columnOfRow[MAX_CITIES + 1];
    int rowOfColumn[MAX_CITIES];
    // Johnson's potentials: every arc's cost plus its tail's potential
    // less its head's stays non-negative, and 0 where a pair is taken.
    Cost rowPotential[MAX_CITIES + 1];
    Cost columnPotential[MAX_CITIES];
};

// Takes one pair more along a cheapest augmenting path from the rows not
// yet paired, by Dijkstra's method over the potentials' reduced costs;
// false where no path is left.
bool augment(Pairings& pairings) {
    const int rows = pairings.rows;
    const int columns = pairings.columns;
    Cost distance[MAX_CITIES];
    int reachedFrom[MAX_CITIES];
    bool settled[MAX_CITIES] = {};
    Cost rowDistance[MAX_CITIES + 1];
    std::fill_n(distance, columns, UNREACHED_COLUMN);
    std::fill_n(rowDistance, rows, UNREACHED_COLUMN);
    const auto relaxFrom = [&](int row, Cost at) {
        rowDistance[row] = at;
        for (int column = 0; column < columns; ++column) {
            if (settled[column] || pairings.leg[row][column] == NO_LEG) continue;
            const Cost reached =
                at + pairings.cost[row][column] + pairings.rowPotential[row] - pairings.columnPotential[column];
            if (reached < distance[column]) {
                distance[column] = reached;
                reachedFrom[column] = row;
            }
        }
    };
    // Every row not yet paired is reached at once, its potential 0.
    for (int row = 0; row < rows; ++row) {
        if (pairings.columnOfRow[row] < 0) relaxFrom(row, 0);
    }
    int end = -1;
    for (;;) {
        int nearest = -1;
        for (int column = 0; column < columns; ++column) {
            if (!settled[column] && distance[column] < UNREACHED_COLUMN &&
                (nearest < 0 || distance[column] < distance[nearest])) {
                nearest = column;
            }
        }
        if (nearest < 0) return false;
        settled[nearest] = true;
        const int pairedRow = pairings.rowOfColumn[nearest];
        if (pairedRow < 0) {
            end = nearest;
            break;
        }
        // Back along the pair taken, whose reduced cost is 0.
        relaxFrom(pairedRow, distance[nearest]);
    }
    const Cost reach = distance[end];
    for (int column = 0; column < columns; ++column) {
        pairings.columnPotential[column] += std::min(distance[column], reach);
    }
    for (int row = 0; row < rows; ++row) pairings.rowPotential[row] += std::min(rowDistance[row], reach);
    for (int column = end; column >= 0;) {
        const int row = reachedFrom[column];
        const int previous = pairings.columnOfRow[row];
        pairings.columnOfRow[row] = column;
        pairings.rowOfColumn[column] = row;
        column = previous;
    }
    return true;
}

}  // namespace

void makeDearestMatchings(DearestMatchings& matchings, const RouteMatrix& matrix, int last, CitySet unvisited) {
    assert(unvisited != 0 && !holdsCity(unvisited, last) && !holdsCity(unvisited, 0));
    Pairings pairings;
    pairings.rowCity[0] = last;
    int columns = 0;
    for (const int city : citiesOf(unvisited)) {
        pairings.columnCity[columns] = city;
        pairings.rowCity[columns + 1] = city;
        ++columns;
    }
    pairings.columns = columns;
    pairings.rows = columns + 1;
    bool lastLeaves = false;
    for (int row = 0; row < pairings.rows; ++row) {
        const int from = pairings.rowCity[row];
        for (int column = 0; column < columns; ++column) {
            const int leg = matrix.innerLeg[from][pairings.columnCity[column]];
            pairings.leg[row][column] = leg;
            pairings.cost[row][column] = CEILING - leg + (row == 0 ? 0 : DETOUR);
            if (row == 0 && leg != NO_LEG) lastLeaves = true;
        }
        pairings.columnOfRow[row] = -1;
        pairings.rowPotential[row] = 0;
    }
    std::fill_n(pairings.rowOfColumn, columns, -1);
    std::fill_n(pairings.columnPotential, columns, 0);
    std::fill_n(matchings.weightOf, MAX_CITIES + 1, NO_PAIRING);
    // Without a leg out of `last`, no path leaves it.
    if (!lastLeaves) return;
    for (int pairs = 1; pairs <= columns && augment(pairings); ++pairs) {
        int weight = 0;
        for (int row = 0; row < pairings.rows; ++row) {
            const int column = pairings.columnOfRow[row];
            if (column >= 0) weight += pairings.leg[row][column];
        }
        assert(pairings.columnOfRow[0] >= 0);
        matchings.weightOf[pairs] = weight;
    }
}
