// Exact figures for every way a partial route can go on, by dynamic
// programming over (set of unvisited cities, last city):
//
//  - cheapest: the least cost of the legs that complete a route (positive
//    inner legs through every unvisited city, then a nonzero closing leg).
//  - largest: the largest amount by which any sum the route search forms
//    below such a node can exceed its route cost (extending, its bound,
//    closing), whether or not the search would get there.
//
// Entries are 16-bit and stop at 32767, the largest figure a best cost or a
// sum that fits can be compared with, so they are exact below it (O7).
// Both figures share one array of 2^(n-1) rows of 19 entries: 19 MiB at 20
// cities, in static storage, touched only when built. Cost: about
// 2^(n-1) x n / 2 vector steps, with the widest vectors the processor has,
// and a store for each node of the figure that is kept apart. A figure
// built alone keeps only the rows that hold a node a route from city 1
// reaches, where those are few (networks with legs left out): the rest cost
// neither steps nor memory, for finding them: a step for each row reached
// and each leg followed out of it, after setting 4 bytes a row aside.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "solver/fast_search/route_matrix.h"

struct CompletionTables {
    // Row `unvisited >> 1`, column `last - 1`: city 1 is never unvisited,
    // and is the last city only at the start, whose entries are kept apart.
    // A row's columns of its own unvisited cities belong to no node of that
    // row; where both figures are built, the largest figure of the node
    // (unvisited, last) is kept there, in the row of unvisited with last and
    // the column of last, and the cheapest in the node's own place. A figure
    // built alone takes the node's own place.
    static constexpr int COLUMNS = MAX_CITIES - 1;
    static constexpr std::size_t ROWS = std::size_t{1} << (MAX_CITIES - 1);

    std::int16_t entries[ROWS * COLUMNS];
    // Where a figure keeps only the rows reached (`reachedRowsOnly`): the
    // place of each row among them, or NOT_KEPT, and the rows kept by
    // place, the last place first; 2 MiB at 20 cities, touched only then,
    // and 4 bytes for each row kept.
    static constexpr std::uint32_t NOT_KEPT = UINT32_MAX;
    std::uint32_t keptRow[ROWS];
    std::uint32_t rowsFromLast[ROWS];
    // The entries of the start: every other city unvisited, city 1 last.
    int cheapestFromStart;
    int largestFromStart;
    bool cheapestBuilt;
    bool largestBuilt;
    // Whether the largest figure is kept apart from the cheapest.
    bool largestApart;
    // Whether the figure built holds only the rows of the nodes a route from
    // city 1 reaches by inner legs: no other node is asked about.
    bool reachedRowsOnly;
    // How many rows the figures built keep: every row, or those reached.
    std::size_t keptRowCount;
    // How much of `entries`, from its start, the host has been asked to
    // make present: a build asks again only for more, as the problems below
    // the nodes of a run build small tables many times over.
    std::size_t bytesPrepared;
    std::size_t keptRowBytesPrepared;
};

// The vectors the rows are computed in: the widest this processor has, or
// the portable ones every processor runs; both give the same entries.
enum class TableVectors { widest, portable };

// Fills the figures asked for (at least one) for `matrix` (at least two
// cities), forgetting those built before, and marks them built. A figure
// built alone keeps only the rows reached where they are at most
// `reachedRowsShare` of all rows (0: never; 1: always).
void buildCompletionTables(CompletionTables& tables, const RouteMatrix& matrix, bool cheapest, bool largest,
                           double reachedRowsShare, TableVectors vectors = TableVectors::widest);

// The rows the figures built keep, by place: every row comes after the rows
// it extends (those with one unvisited city fewer), so that a figure of the
// same kind of recurrence can be filled in that order over the same rows.
// The row at a place, and the place of a row, or NOT_KEPT.
inline std::size_t keptRowAt(const CompletionTables& tables, std::size_t place) {
    return tables.reachedRowsOnly ? tables.rowsFromLast[tables.keptRowCount - 1 - place] : place;
}

inline std::uint32_t placeOfRow(const CompletionTables& tables, std::size_t row) {
    return tables.reachedRowsOnly ? tables.keptRow[row] : static_cast<std::uint32_t>(row);
}

// Where every row is kept, the place of the node (unvisited, last) that
// the largest figure takes beside the cheapest: in the row of the
// unvisited cities with `last`, which holds no node whose last city is
// `last`.
inline std::size_t apartPlace(CitySet unvisited, int last) {
    assert(last >= 1 && !holdsCity(unvisited, 0) && !holdsCity(unvisited, last));
    return ((unvisited | cityBit(last)) >> 1) * CompletionTables::COLUMNS + static_cast<std::size_t>(last - 1);
}

// Room in the tables' array for one more figure over the rows kept, where
// a figure built alone keeps only the rows reached: `count` entries after
// those rows, made present; null where the array holds no more.
std::int16_t* spareEntriesAfterRowsKept(CompletionTables& tables, std::size_t count);

// The least cost of a completion from `last` through `unvisited`, or 32767
// where it is 32767 or more or none exists: never below a best cost that
// a completion cheaper than it would beat (O7). The cheapest figure must be
// built, and where it keeps only the rows reached, the node must be one a
// route from city 1 reaches by inner legs (or the start, `last` 0).
int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);

// The largest excess of a sum over the route cost below such a node, or
// NO_PATH where it may be 32767 or more. The largest figure must be built,
// and where it keeps only the rows reached, the node must be one a route
// from city 1 reaches by inner legs (or the start, `last` 0).
int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last);
