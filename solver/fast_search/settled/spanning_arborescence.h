// The cheapest spanning arborescence of a small dense directed graph: every
// vertex but the root gets exactly one incoming edge, and following them
// leads from any vertex back to the root.
//
// Edmonds' method for dense graphs: each vertex takes its cheapest incoming
// edge; a cycle among those edges is merged into one vertex whose incoming
// edges cost what they cost minus the cycle edge they would replace, and
// the search goes on; at the end the merged cycles are opened again. Each
// vertex is merged once, so the cost is O(k^2) for k vertices. The work
// arrays (about 16 KiB) are the caller's, so that nothing is allocated.
#pragma once

#include <cstdint>

#include "solver/city_set.h"
#include "solver/fast_search/sentinels.h"

// An arc's cost, or NO_ARC for an arc that does not exist.
using ArcCost = std::int64_t;

struct ArborescenceWork {
    static constexpr int MAX_VERTICES = 2 * MAX_CITIES;
    // Between the vertices still in play (original and merged): the
    // cheapest arc cost, with the original arc that realises it where a
    // merged vertex is an end (between original vertices it is the arc
    // itself). The caller fills cost[u][v] for the original vertices.
    ArcCost cost[MAX_VERTICES][MAX_VERTICES];
    std::uint8_t arcTail[MAX_VERTICES][MAX_VERTICES];
    std::uint8_t arcHead[MAX_VERTICES][MAX_VERTICES];
    int vertexCount;
    int inPlay[MAX_VERTICES];
    int inPlayCount;
    int mergedInto[MAX_VERTICES];
    std::uint8_t state[MAX_VERTICES];
    // The incoming arc each vertex took: its cost and the original arc.
    ArcCost chosenCost[MAX_VERTICES];
    std::uint8_t chosenTail[MAX_VERTICES];
    std::uint8_t chosenHead[MAX_VERTICES];
    // The members of each merged vertex, as a list.
    int firstMember[MAX_VERTICES];
    int nextMember[MAX_VERTICES];
};

// The cost of the cheapest arborescence rooted at `root` over the vertices
// 0..vertexCount-1 (at most MAX_CITIES), with work.cost[u][v] filled in
// beforehand as the cost of the arc u -> v or NO_ARC (the diagonal is not
// read); parent[v] receives the tail of v's incoming arc (-1 for the root).
// NO_ARC when some vertex cannot be reached. The filled costs are kept.
ArcCost cheapestArborescence(ArborescenceWork& work, int vertexCount, int root, int* parent);
