#include "solver/fast_search/node_proofs/completion_tables.h"

#include <algorithm>
#include <cassert>

#include "runtime/host_memory.h"
#include "runtime/int16.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The figures' stop: an entry of 32767 stands for 32767 or more (O7).
constexpr std::int32_t STOP = 32767;
constexpr int COLUMNS = CompletionTables::COLUMNS;

// A row is computed in 32-bit lanes, lane v - 1 for the last city v: wide
// enough that an entry plus a leg never needs saturating, and the stop is
// applied once, as the row is stored. The lanes are plain arrays of a fixed
// length whose loops the compiler turns into the vectors the target has.
constexpr int LANES = 32;
static_assert(LANES >= COLUMNS);

// What a missing leg adds: beyond every entry either way, so that a sum
// over it ends at the stop in the cheapest figure (at least 2^20 - 32768)
// and below every start of a row in the largest (below 0).
constexpr std::int32_t MISSING_FOR_CHEAPEST = 1 << 20;
constexpr std::int32_t MISSING_FOR_LARGEST = -(1 << 20);
static_assert(MISSING_FOR_CHEAPEST - 32768 > STOP);
static_assert(MISSING_FOR_LARGEST + STOP < 0);

std::int32_t stopped(std::int32_t figure) {
    return std::min(figure, STOP);
}

// Where the figures of the node (unvisited, last) are kept: in its own
// place, or, for the largest beside the cheapest, in the row of the
// unvisited cities with `last`, which holds no node whose last city is
// `last`.
std::size_t ownPlace(CitySet unvisited, int last) {
    assert(last >= 1 && !holdsCity(unvisited, 0) && !holdsCity(unvisited, last));
    return (unvisited >> 1) * COLUMNS + static_cast<std::size_t>(last - 1);
}

std::size_t apartPlace(CitySet unvisited, int last) {
    assert(last >= 1 && !holdsCity(unvisited, 0) && !holdsCity(unvisited, last));
    return ((unvisited | cityBit(last)) >> 1) * COLUMNS + static_cast<std::size_t>(last - 1);
}

struct RowInput {
    std::int16_t* entries;
    int cityCount;
    // Largest figure only: what each unvisited city adds to a bound, and
    // whether the figure is kept apart from the cheapest.
    std::int32_t boundStep;
    bool largestApart;
    // Where a row finds the own place of the node after w: back in the row
    // without w, in w's column.
    std::ptrdiff_t afterOffset[MAX_CITIES];
    // Lane v - 1: the leg v -> w, or the missing value of each figure.
    alignas(64) std::int32_t cheapestInto[MAX_CITIES][LANES];
    alignas(64) std::int32_t largestInto[MAX_CITIES][LANES];
};

// The columns of `row` that hold its own nodes: the cities not unvisited.
std::uint32_t ownColumns(std::size_t row, int cityCount) {
    return ~static_cast<std::uint32_t>(row) & ((std::uint32_t{1} << (cityCount - 1)) - 1);
}

// Every row but the first, from the rows it extends, in increasing order:
// a row's sets are supersets of those it reads. The cheapest figure is the
// least over the first city visited; the largest the largest, and at least
// the bound's term for the row's unvisited cities (O7).
template <bool CHEAPEST, bool LARGEST>
[[gnu::always_inline]] inline void fillRows(const RowInput& input) {
    const int n = input.cityCount;
    const std::size_t rows = std::size_t{1} << (n - 1);
    std::int16_t* entries = input.entries;
    for (std::size_t row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        std::int16_t* rowStart = entries + row * COLUMNS;
        alignas(64) std::int32_t cheapest[LANES];
        alignas(64) std::int32_t largest[LANES];
        const std::int32_t largestStart = stopped(citiesIn(unvisited) * input.boundStep);
        for (int lane = 0; lane < LANES; ++lane) {
            cheapest[lane] = MISSING_FOR_CHEAPEST;
            largest[lane] = largestStart;
        }
        for (const int w : citiesOf(unvisited)) {
            if constexpr (CHEAPEST) {
                const std::int32_t after = rowStart[input.afterOffset[w]];
                const std::int32_t* into = input.cheapestInto[w];
                for (int lane = 0; lane < LANES; ++lane) cheapest[lane] = std::min(cheapest[lane], into[lane] + after);
            }
            if constexpr (LARGEST) {
                const std::int32_t after = input.largestApart ? rowStart[w - 1] : rowStart[input.afterOffset[w]];
                const std::int32_t* into = input.largestInto[w];
                for (int lane = 0; lane < LANES; ++lane) largest[lane] = std::max(largest[lane], into[lane] + after);
            }
        }
        for (const int column : citiesOf(ownColumns(row, n))) {
            if constexpr (CHEAPEST) rowStart[column] = static_cast<std::int16_t>(stopped(cheapest[column]));
            if constexpr (LARGEST) {
                const std::size_t place =
                    input.largestApart ? (row | (std::size_t{1} << column)) * COLUMNS + column : row * COLUMNS + column;
                entries[place] = static_cast<std::int16_t>(stopped(largest[column]));
            }
        }
    }
}

#if defined(__x86_64__)
// The same rows where the processor has 512-bit vectors of 16-bit lanes: a
// row is one vector, whose sums saturate at 32767 by themselves, which is
// the stop, and the own places are stored under a mask. A missing leg is
// -32768 in the largest figure, below every start whatever it is added to;
// in the cheapest it is 32767, raised back to 32767 where it is added to a
// negative entry. The entries are the same.
template <bool CHEAPEST, bool LARGEST>
__attribute__((target("avx512bw"))) void fillRowsAvx512(const RowInput& input) {
    const int n = input.cityCount;
    __m512i cheapestInto[MAX_CITIES];
    __m512i missingAtStop[MAX_CITIES];
    __m512i largestInto[MAX_CITIES];
    for (int w = 1; w < n; ++w) {
        alignas(64) std::int16_t cheapestLeg[LANES];
        alignas(64) std::int16_t floor[LANES];
        alignas(64) std::int16_t largestLeg[LANES];
        for (int lane = 0; lane < LANES; ++lane) {
            const std::int32_t cheapest = input.cheapestInto[w][lane];
            const std::int32_t largest = input.largestInto[w][lane];
            const bool missing = cheapest == MISSING_FOR_CHEAPEST;
            cheapestLeg[lane] = static_cast<std::int16_t>(missing ? STOP : cheapest);
            floor[lane] = static_cast<std::int16_t>(missing ? STOP : INT16_LOWEST);
            largestLeg[lane] = static_cast<std::int16_t>(largest == MISSING_FOR_LARGEST ? INT16_LOWEST : largest);
        }
        cheapestInto[w] = _mm512_load_si512(cheapestLeg);
        missingAtStop[w] = _mm512_load_si512(floor);
        largestInto[w] = _mm512_load_si512(largestLeg);
    }
    const std::size_t rows = std::size_t{1} << (n - 1);
    std::int16_t* entries = input.entries;
    for (std::size_t row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        std::int16_t* rowStart = entries + row * COLUMNS;
        __m512i cheapest = _mm512_set1_epi16(STOP);
        __m512i largest = _mm512_set1_epi16(static_cast<std::int16_t>(stopped(citiesIn(unvisited) * input.boundStep)));
        for (const int w : citiesOf(unvisited)) {
            if constexpr (CHEAPEST) {
                const __m512i via =
                    _mm512_adds_epi16(cheapestInto[w], _mm512_set1_epi16(rowStart[input.afterOffset[w]]));
                cheapest = _mm512_min_epi16(cheapest, _mm512_max_epi16(via, missingAtStop[w]));
            }
            if constexpr (LARGEST) {
                const std::int16_t after = input.largestApart ? rowStart[w - 1] : rowStart[input.afterOffset[w]];
                largest = _mm512_max_epi16(largest, _mm512_adds_epi16(largestInto[w], _mm512_set1_epi16(after)));
            }
        }
        const std::uint32_t own = ownColumns(row, n);
        if constexpr (CHEAPEST) _mm512_mask_storeu_epi16(rowStart, own, cheapest);
        if constexpr (LARGEST) {
            if (input.largestApart) {
                alignas(64) std::int16_t lanes[LANES];
                _mm512_store_si512(lanes, largest);
                for (const int column : citiesOf(own)) {
                    entries[(row | (std::size_t{1} << column)) * COLUMNS + column] = lanes[column];
                }
            } else {
                _mm512_mask_storeu_epi16(rowStart, own, largest);
            }
        }
    }
}

template <bool CHEAPEST, bool LARGEST>
__attribute__((target("avx2"))) void fillRowsAvx2(const RowInput& input) {
    fillRows<CHEAPEST, LARGEST>(input);
}
#endif

// The same rows, in the widest vectors this processor has, or the
// portable ones.
template <bool CHEAPEST, bool LARGEST>
void fillRowsIn(TableVectors vectors, const RowInput& input) {
#if defined(__x86_64__)
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx512bw")) {
        return fillRowsAvx512<CHEAPEST, LARGEST>(input);
    }
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx2"))
        return fillRowsAvx2<CHEAPEST, LARGEST>(input);
#endif
    static_cast<void>(vectors);
    fillRows<CHEAPEST, LARGEST>(input);
}

// The legs by target city, and the first row: completions that only close.
RowInput rowInputOf(CompletionTables& tables, const RouteMatrix& matrix) {
    const int n = matrix.cityCount;
    // Every lane is read, those beyond the last city too: all start as
    // missing legs, and those beyond the last city are never stored.
    RowInput input{};
    input.entries = tables.entries;
    const std::size_t bytes = (std::size_t{1} << (n - 1)) * COLUMNS * sizeof(std::int16_t);
    if (bytes > tables.bytesPrepared) {
        prepareToWriteAll(input.entries, bytes);
        tables.bytesPrepared = bytes;
    }
    input.cityCount = n;
    input.boundStep = std::max(matrix.minEdgeCost, 0);
    input.largestApart = tables.largestApart;
    for (int w = 1; w < n; ++w) {
        input.afterOffset[w] = -(std::ptrdiff_t{1} << (w - 1)) * COLUMNS + (w - 1);
        for (int lane = 0; lane < LANES; ++lane) {
            const int v = lane + 1;
            const int leg = v < n ? matrix.innerLeg[v][w] : NO_LEG;
            input.cheapestInto[w][lane] = leg != NO_LEG ? leg : MISSING_FOR_CHEAPEST;
            input.largestInto[w][lane] = leg != NO_LEG ? leg : MISSING_FOR_LARGEST;
        }
    }
    return input;
}

int largestEntry(const CompletionTables& tables, CitySet unvisited, int last) {
    return tables.entries[tables.largestApart ? apartPlace(unvisited, last) : ownPlace(unvisited, last)];
}

}  // namespace

void buildCompletionTables(CompletionTables& tables, const RouteMatrix& matrix, bool cheapest, bool largest,
                           TableVectors vectors) {
    assert(matrix.cityCount >= 2 && matrix.cityCount <= MAX_CITIES && (cheapest || largest));
    const int n = matrix.cityCount;
    tables.cheapestBuilt = false;
    tables.largestBuilt = false;
    tables.largestApart = cheapest && largest;
    const RowInput input = rowInputOf(tables, matrix);
    for (int v = 1; v < n; ++v) {
        const int closing = matrix.closingLeg[v];
        if (cheapest) tables.entries[ownPlace(0, v)] = static_cast<std::int16_t>(closing != NO_LEG ? closing : STOP);
        if (largest) {
            const std::size_t place = tables.largestApart ? apartPlace(0, v) : ownPlace(0, v);
            tables.entries[place] = static_cast<std::int16_t>(std::max(closing, 0));
        }
    }
    if (cheapest && largest) {
        fillRowsIn<true, true>(vectors, input);
    } else if (cheapest) {
        fillRowsIn<true, false>(vectors, input);
    } else {
        fillRowsIn<false, true>(vectors, input);
    }
    // The start's entries: city 1 last, every other city unvisited, from the
    // entries its first leg leads to.
    std::int32_t cheapestStart = STOP;
    std::int32_t largestStart = stopped((n - 1) * input.boundStep);
    for (const int w : citiesOf(matrix.allButStart)) {
        const int leg = matrix.innerLeg[0][w];
        if (leg == NO_LEG) continue;
        const CitySet after = matrix.allButStart & ~cityBit(w);
        if (cheapest) cheapestStart = std::min(cheapestStart, stopped(leg + tables.entries[ownPlace(after, w)]));
        if (largest) largestStart = std::max(largestStart, stopped(leg + largestEntry(tables, after, w)));
    }
    tables.cheapestFromStart = cheapestStart;
    tables.largestFromStart = largestStart;
    tables.cheapestBuilt = cheapest;
    tables.largestBuilt = largest;
}

int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.cheapestBuilt);
    if (last == 0) return tables.cheapestFromStart;
    return tables.entries[ownPlace(unvisited, last)];
}

int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.largestBuilt);
    const int entry = last == 0 ? tables.largestFromStart : largestEntry(tables, unvisited, last);
    return entry < STOP ? entry : NO_PATH;
}
