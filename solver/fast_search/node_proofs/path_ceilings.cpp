#include "solver/fast_search/node_proofs/path_ceilings.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "runtime/int16.h"
#include "solver/fast_search/sentinels.h"

namespace {

// Ranks the unvisited cities taken in `order`, every city of the problem
// by a larger leg of the same kind, dearest first: the legs of a node come
// mostly in order already, and an insertion sort takes them in about one
// pass. Equal legs rank by city.
void rank(LegRanking& ranking, const std::uint8_t* order, int cityCount, CitySet unvisited) {
    // Each city as its leg above its number: legs are below 2^15, so the
    // keys sort by leg, then city, as plain ints.
    static_assert(INT16_HIGHEST < (1 << 25));
    int keys[MAX_CITIES];
    int count = 0;
    for (int i = 0; i < cityCount; ++i) {
        const int city = order[i];
        if (!holdsCity(unvisited, city)) continue;
        const int key = ranking.legOf[city] << 5 | city;
        int at = count++;
        for (; at > 0 && keys[at - 1] < key; --at) keys[at] = keys[at - 1];
        keys[at] = key;
    }
    ranking.runningSum[0] = 0;
    for (int i = 0; i < count; ++i) {
        ranking.ranked[i] = keys[i] >> 5;
        ranking.runningSum[i + 1] = ranking.runningSum[i] + ranking.ranked[i];
        ranking.placeOf[keys[i] & 31] = i;
    }
}

// The sum of the k largest legs of the ranking but p's, of fewer than all
// the ranked cities.
int largestLegsBut(const LegRanking& ranking, int k, int p) {
    assert(k >= 0);
    const int place = ranking.placeOf[p];
    return place < k ? ranking.runningSum[k + 1] - ranking.ranked[place] : ranking.runningSum[k];
}

}  // namespace

void makePathCeilings(PathCeilings& ceilings, const SumBounds& bounds, const RouteMatrix& matrix, int last,
                      CitySet unvisited) {
    ceilings.outOfLast = 0;
    const CitySet sources = unvisited | cityBit(last);
    for (const int city : citiesOf(unvisited)) {
        ceilings.outOfLast = std::max(ceilings.outOfLast, matrix.innerLeg[last][city]);
        int into = 0;
        const std::uint8_t* from = bounds.dearestSourceFirst[city];
        for (int i = 0; i < bounds.sourceCount[city]; ++i) {
            if (holdsCity(sources, from[i])) {
                into = matrix.innerLeg[from[i]][city];
                break;
            }
        }
        static_assert(NO_LEG == 0, "a city without a leg adds nothing");
        ceilings.into.legOf[city] = into;
        ceilings.outOf.legOf[city] = largestLegFrom(bounds, matrix, city, unvisited & ~cityBit(city));
    }
    rank(ceilings.into, bounds.byLargestLegInto, matrix.cityCount, unvisited);
    rank(ceilings.outOf, bounds.byLargestLegOut, matrix.cityCount, unvisited);
}

int pathCeiling(const PathCeilings& ceilings, int s, int p) {
    assert(s >= 1);
    const int byEntries = ceilings.into.legOf[p] + largestLegsBut(ceilings.into, s - 1, p);
    const int byExits = ceilings.outOfLast + largestLegsBut(ceilings.outOf, s - 1, p);
    return std::min(byEntries, byExits);
}
