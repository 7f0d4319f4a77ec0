#include "solver/fast_search/node_proofs/closing_reach.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <iterator>

#include "runtime/int16.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int COLUMNS = CompletionTables::COLUMNS;
constexpr int LANES = 32;
static_assert(LANES >= COLUMNS);
// Entries stop at 32767, as the completion tables' do: an entry below it
// is exact, and one of 32767 stands for 32767 or more, or for no path.
constexpr std::int32_t STOP = INT16_HIGHEST;
// What a missing leg adds, so that a path over it ends at the stop.
constexpr std::int32_t MISSING = 1 << 20;
static_assert(MISSING - 32768 > STOP);
// The place of a node whose row is not kept.
constexpr std::size_t NOT_KEPT_PLACE = SIZE_MAX;

bool endingIsOpen(const RouteMatrix& matrix, int bestCost, int p, int y) {
    const int leg = matrix.innerLeg[p][y];
    const int closing = matrix.closingLeg[y];
    return leg != NO_LEG && closing > 0 && bestCost - matrix.minEdgeCost + leg + closing > INT16_HIGHEST;
}

struct ReachInput {
    // The tables' own array where the entries take its free places, else
    // the reach's first entry after the rows kept.
    std::int16_t* entries;
    const CompletionTables* tables;
    const RouteMatrix* matrix;
    int bestCost;
    // Lane v - 1: the leg v -> w, or MISSING.
    alignas(64) std::int32_t into[MAX_CITIES][LANES];
};

// Where the entry of the node (row, column) is: in the place of its row
// among those kept, or, IN_TABLES, in the row with its last city unvisited
// again, in that city's column, which holds no node of that row.
template <bool IN_TABLES>
std::size_t entryPlace(const CompletionTables& tables, std::size_t row, int column) {
    if constexpr (IN_TABLES) return apartPlace(static_cast<CitySet>(row) << 1, column + 1);
    const std::uint32_t place = placeOfRow(tables, row);
    return place == CompletionTables::NOT_KEPT ? NOT_KEPT_PLACE
                                               : std::size_t{place} * COLUMNS + static_cast<std::size_t>(column);
}

// A row with one unvisited city y: a node with p last ends an open ending
// or none, at no further cost; with none unvisited, no path.
template <bool IN_TABLES>
void fillFirstRow(const ReachInput& input, std::size_t row, std::uint32_t own) {
    const CitySet unvisited = static_cast<CitySet>(row) << 1;
    for (const int column : citiesOf(own)) {
        const bool open =
            unvisited != 0 && endingIsOpen(*input.matrix, input.bestCost, column + 1, std::countr_zero(unvisited));
        input.entries[entryPlace<IN_TABLES>(*input.tables, row, column)] = static_cast<std::int16_t>(open ? 0 : STOP);
    }
}

// Every row kept, in the tables' order: each after the rows it extends.
template <bool IN_TABLES>
[[gnu::always_inline]] inline void fillReachRows(const ReachInput& input) {
    const CompletionTables& tables = *input.tables;
    std::int16_t* const entries = input.entries;
    const int n = input.matrix->cityCount;
    const std::uint32_t ownMask = (std::uint32_t{1} << (n - 1)) - 1;
    for (std::size_t place = 0; place < tables.keptRowCount; ++place) {
        const std::size_t row = keptRowAt(tables, place);
        const std::uint32_t own = ~static_cast<std::uint32_t>(row) & ownMask;
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        if (citiesIn(unvisited) <= 1) {
            fillFirstRow<IN_TABLES>(input, row, own);
            continue;
        }
        alignas(64) std::int32_t least[LANES];
        std::fill(std::begin(least), std::end(least), MISSING);
        for (const int w : citiesOf(unvisited)) {
            // A row not kept holds no node a route reaches, so no path from
            // a reached node leads into it (O7).
            const std::size_t after = entryPlace<IN_TABLES>(tables, row & ~(std::size_t{1} << (w - 1)), w - 1);
            if (after == NOT_KEPT_PLACE) continue;
            const std::int32_t rest = entries[after];
            if (rest == STOP) continue;
            const std::int32_t* into = input.into[w];
            for (int lane = 0; lane < LANES; ++lane) least[lane] = std::min(least[lane], into[lane] + rest);
        }
        for (const int column : citiesOf(own)) {
            entries[entryPlace<IN_TABLES>(tables, row, column)] =
                static_cast<std::int16_t>(std::min(least[column], STOP));
        }
    }
}

#if defined(__x86_64__)
// The same rows where the processor has 512-bit vectors of 16-bit lanes: a
// row is one vector. Entries and legs are never negative, so the sums
// saturate at 32767 by themselves, which is the stop, and a missing leg is
// the stop, which stays there whatever it is added to. The entries are the
// same.
template <bool IN_TABLES>
__attribute__((target("avx512bw"))) void fillReachRowsAvx512(const ReachInput& input) {
    const CompletionTables& tables = *input.tables;
    std::int16_t* const entries = input.entries;
    const int n = input.matrix->cityCount;
    __m512i into[MAX_CITIES];
    for (int w = 1; w < n; ++w) {
        alignas(64) std::int16_t legs[LANES];
        for (int lane = 0; lane < LANES; ++lane) {
            const std::int32_t leg = input.into[w][lane];
            legs[lane] = static_cast<std::int16_t>(leg == MISSING ? STOP : leg);
        }
        into[w] = _mm512_load_si512(legs);
    }
    const std::uint32_t ownMask = (std::uint32_t{1} << (n - 1)) - 1;
    for (std::size_t place = 0; place < tables.keptRowCount; ++place) {
        const std::size_t row = keptRowAt(tables, place);
        const std::uint32_t own = ~static_cast<std::uint32_t>(row) & ownMask;
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        if (citiesIn(unvisited) <= 1) {
            fillFirstRow<IN_TABLES>(input, row, own);
            continue;
        }
        __m512i least = _mm512_set1_epi16(STOP);
        for (const int w : citiesOf(unvisited)) {
            const std::size_t after = entryPlace<IN_TABLES>(tables, row & ~(std::size_t{1} << (w - 1)), w - 1);
            if (after == NOT_KEPT_PLACE) continue;
            const std::int16_t rest = entries[after];
            if (rest == STOP) continue;
            least = _mm512_min_epi16(least, _mm512_adds_epi16(into[w], _mm512_set1_epi16(rest)));
        }
        if constexpr (IN_TABLES) {
            alignas(64) std::int16_t lanes[LANES];
            _mm512_store_si512(lanes, least);
            for (const int column : citiesOf(own)) entries[entryPlace<true>(tables, row, column)] = lanes[column];
        } else {
            _mm512_mask_storeu_epi16(entries + place * COLUMNS, own, least);
        }
    }
}

template <bool IN_TABLES>
__attribute__((target("avx2"))) void fillReachRowsAvx2(const ReachInput& input) {
    fillReachRows<IN_TABLES>(input);
}
#endif

template <bool IN_TABLES>
void fillReachRowsIn(TableVectors vectors, const ReachInput& input) {
#if defined(__x86_64__)
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx512bw")) {
        return fillReachRowsAvx512<IN_TABLES>(input);
    }
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx2")) return fillReachRowsAvx2<IN_TABLES>(input);
#endif
    static_cast<void>(vectors);
    fillReachRows<IN_TABLES>(input);
}

}  // namespace

bool buildClosingReach(ClosingReach& reach, CompletionTables& tables, const RouteMatrix& matrix, int bestCost,
                       TableVectors vectors) {
    assert(tables.cheapestBuilt != tables.largestBuilt);
    const int n = matrix.cityCount;
    reach.built = false;
    reach.afterRowsKept = nullptr;
    if (tables.reachedRowsOnly) {
        reach.afterRowsKept = spareEntriesAfterRowsKept(tables, tables.keptRowCount * COLUMNS);
        if (reach.afterRowsKept == nullptr) return false;
    }
    ReachInput input{};
    input.entries = tables.reachedRowsOnly ? reach.afterRowsKept : tables.entries;
    input.tables = &tables;
    input.matrix = &matrix;
    input.bestCost = bestCost;
    for (int w = 1; w < n; ++w) {
        for (int lane = 0; lane < LANES; ++lane) {
            const int v = lane + 1;
            const int leg = v < n ? matrix.innerLeg[v][w] : NO_LEG;
            input.into[w][lane] = leg != NO_LEG ? leg : MISSING;
        }
    }
    if (tables.reachedRowsOnly) {
        fillReachRowsIn<false>(vectors, input);
    } else {
        fillReachRowsIn<true>(vectors, input);
    }
    // An ending open at bestCost is open at a lower best cost B exactly
    // while B - m + leg + closing still passes 32767.
    reach.builtAtBest = bestCost;
    reach.sameEndingsDownTo = INT16_LOWEST;
    for (int p = 1; p < n; ++p) {
        for (int y = 1; y < n; ++y) {
            if (!endingIsOpen(matrix, bestCost, p, y)) continue;
            const int lowestOpen =
                INT16_HIGHEST + 1 + matrix.minEdgeCost - matrix.innerLeg[p][y] - matrix.closingLeg[y];
            reach.sameEndingsDownTo = std::max(reach.sameEndingsDownTo, lowestOpen);
        }
    }
    reach.built = true;
    return true;
}

int cheapestOpenEndingPath(const ClosingReach& reach, const CompletionTables& tables, CitySet unvisited, int last) {
    assert(reach.built && last >= 1 && citiesIn(unvisited) >= 2 && !holdsCity(unvisited, last));
    const std::size_t row = unvisited >> 1;
    if (reach.afterRowsKept == nullptr) return tables.entries[entryPlace<true>(tables, row, last - 1)];
    const std::size_t place = entryPlace<false>(tables, row, last - 1);
    assert(place != NOT_KEPT_PLACE);
    return reach.afterRowsKept[place];
}
