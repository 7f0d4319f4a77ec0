// Where the closing sums that could pass 32767 are formed at all (O19 of
// soundness.md). An ending p -> y -> city 1 is open at a best cost B when
// y's closing leg is positive and B - m + leg(p, y) + closing(y), the most
// a closing sum over it can be (O4), passes 32767; over a negative closing
// leg the closing sum is below the extension before it. Such a sum is formed below a node only where a node with
// p last and y alone unvisited passes, that is only where the node's route
// cost plus a path from its last city through every unvisited city but y,
// ending at p, is at most B - m. The figure here is the least cost of such
// a path over every ending open at the best cost it was built at, for every
// node of the rows the completion tables keep; the best cost only falls,
// and an ending open at a lower one was open then, so the figure stays a
// lower bound for the rest of the run.
//
// One 16-bit entry a node, in the completion tables' own array, so that
// the reach costs no memory beyond theirs: where they keep only the rows
// reached, in as many rows again after those, in the same order; where the
// table is alone over every row, in the places it leaves free, those where
// the largest figure is kept apart beside the cheapest. Cost: about a step
// a leg into each of a row's unvisited cities, in vectors of 32 lanes, a
// row at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "solver/city_set.h"
#include "solver/fast_search/node_proofs/completion_tables.h"
#include "solver/fast_search/route_matrix.h"

struct ClosingReach {
    // Where the tables keep only the rows reached: the reach's first entry,
    // place of the row among them, column last - 1; else null, and the
    // entries are in the tables' free places.
    std::int16_t* afterRowsKept;
    bool built;
    // The best cost whose open endings the figure is built for, and the
    // lowest best cost at which the same endings, and no others, are open.
    int builtAtBest;
    int sameEndingsDownTo;
};

// Builds the figure over the rows `tables` keeps, for the endings open at
// `bestCost`, in the widest vectors this processor has or the portable
// ones; both give the same entries. The tables must hold one figure alone,
// which the reach leaves as it is; it lasts until they are built again.
// Returns whether it was built: the array may hold no room for it.
bool buildClosingReach(ClosingReach& reach, CompletionTables& tables, const RouteMatrix& matrix, int bestCost,
                       TableVectors vectors = TableVectors::widest);

// The least route cost above that of the node (last >= 1, at least two
// unvisited cities) at which a node below it with one place left ends an
// ending open at the figure's best cost, or 32767 where that is 32767 or
// more or none does. The node must be one the tables keep a row for.
int cheapestOpenEndingPath(const ClosingReach& reach, const CompletionTables& tables, CitySet unvisited, int last);
