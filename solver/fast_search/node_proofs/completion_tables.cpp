#include "solver/fast_search/node_proofs/completion_tables.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "runtime/host_memory.h"
#include "runtime/int16.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// The figure's stop: an entry of 32767 stands for 32767 or more (O7).
constexpr std::int32_t STOP = 32767;
constexpr int COLUMNS = CompletionTables::COLUMNS;

// A row is computed in 32-bit lanes, lane v - 1 for the last city v: wide
// enough that an entry plus a leg never needs saturating, and the stop is
// applied once, as the row is stored. Two vectors of sixteen lanes, low
// and high, kept apart so that they stay in registers: one 512-bit vector
// each where the processor has them.
constexpr int LANES = 16;
using Lanes = std::int32_t __attribute__((vector_size(LANES * sizeof(std::int32_t))));
using StoredLanes = std::int16_t __attribute__((vector_size(LANES * sizeof(std::int16_t))));
static_assert(2 * LANES >= COLUMNS && 2 * LANES - COLUMNS <= CompletionTables::OVERRUN);

// What a missing leg adds: beyond every entry either way, so that a sum
// over it ends at the stop in the cheapest table (at least 2^20 - 32768)
// and below every start of a row in the largest (below 0).
constexpr std::int32_t MISSING_FOR_CHEAPEST = 1 << 20;
constexpr std::int32_t MISSING_FOR_LARGEST = -(1 << 20);
static_assert(MISSING_FOR_CHEAPEST - 32768 > STOP);
static_assert(MISSING_FOR_LARGEST + STOP < 0);

struct RowInput {
    std::int16_t* entries;
    int cityCount;
    // Largest table only: what each unvisited city adds to a bound.
    std::int32_t boundStep;
    // Where a row finds the entry of w after w: back in the row without w,
    // in w's column.
    std::ptrdiff_t afterOffset[MAX_CITIES];
    // Lane v - 1 of lowInto[w] and of highInto[w] (from lane 16 on): the
    // leg v -> w, or the missing value.
    Lanes lowInto[MAX_CITIES];
    Lanes highInto[MAX_CITIES];
};

std::int32_t stopped(std::int32_t figure) {
    return std::min(figure, STOP);
}

// Every row but the first from the rows it extends, in increasing order:
// a row's sets are supersets of those it reads. For the cheapest table the
// least figure over the first city visited; for the largest the largest,
// and at least the bound's term for the row's unvisited cities (O7).
template <bool LARGEST>
[[gnu::always_inline]] inline void fillRows(const RowInput& input) {
    const std::size_t rows = std::size_t{1} << (input.cityCount - 1);
    std::int16_t* entries = input.entries;
    for (std::size_t row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        const std::int32_t start = LARGEST ? stopped(citiesIn(unvisited) * input.boundStep) : MISSING_FOR_CHEAPEST;
        Lanes low = Lanes{} + start;
        Lanes high = low;
        const std::int16_t* rowStart = entries + row * COLUMNS;
        for (const int w : citiesOf(unvisited)) {
            const std::int32_t after = rowStart[input.afterOffset[w]];
            const Lanes lowVia = input.lowInto[w] + after;
            const Lanes highVia = input.highInto[w] + after;
            if constexpr (LARGEST) {
                low = lowVia > low ? lowVia : low;
                high = highVia > high ? highVia : high;
            } else {
                low = lowVia < low ? lowVia : low;
                high = highVia < high ? highVia : high;
            }
        }
        // Whole vectors, straight from the registers: the high one runs on
        // into the next row, which is written next and read only after.
        const StoredLanes storedLow = __builtin_convertvector(low < STOP ? low : STOP, StoredLanes);
        const StoredLanes storedHigh = __builtin_convertvector(high < STOP ? high : STOP, StoredLanes);
        std::memcpy(entries + row * COLUMNS, &storedLow, sizeof storedLow);
        std::memcpy(entries + row * COLUMNS + LANES, &storedHigh, sizeof storedHigh);
    }
}

#if defined(__x86_64__)
// The same rows where the processor has 512-bit vectors of 16-bit lanes: a
// row is one vector, whose sums saturate at 32767 by themselves, which is
// the stop. A missing leg is -32768 in the largest table, below every start
// whatever it is added to; in the cheapest table it is 32767, raised back to
// 32767 where it is added to a negative entry. The entries are the same.
template <bool LARGEST>
__attribute__((target("avx512bw"))) void fillRowsAvx512(const RowInput& input) {
    const int n = input.cityCount;
    __m512i legsInto[MAX_CITIES];
    __m512i missingAtStop[MAX_CITIES];
    for (int w = 1; w < n; ++w) {
        alignas(64) std::int16_t leg[2 * LANES];
        alignas(64) std::int16_t floor[2 * LANES];
        for (int lane = 0; lane < 2 * LANES; ++lane) {
            const std::int32_t wide = lane < LANES ? input.lowInto[w][lane] : input.highInto[w][lane - LANES];
            const bool missing = wide == (LARGEST ? MISSING_FOR_LARGEST : MISSING_FOR_CHEAPEST);
            leg[lane] = static_cast<std::int16_t>(missing ? (LARGEST ? INT16_LOWEST : STOP) : wide);
            floor[lane] = static_cast<std::int16_t>(missing ? STOP : INT16_LOWEST);
        }
        legsInto[w] = _mm512_load_si512(leg);
        missingAtStop[w] = _mm512_load_si512(floor);
    }
    const std::size_t rows = std::size_t{1} << (n - 1);
    std::int16_t* entries = input.entries;
    for (std::size_t row = 1; row < rows; ++row) {
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        const std::int32_t start = LARGEST ? stopped(citiesIn(unvisited) * input.boundStep) : STOP;
        __m512i figure = _mm512_set1_epi16(static_cast<std::int16_t>(start));
        const std::int16_t* rowStart = entries + row * COLUMNS;
        for (const int w : citiesOf(unvisited)) {
            const __m512i via = _mm512_adds_epi16(legsInto[w], _mm512_set1_epi16(rowStart[input.afterOffset[w]]));
            if constexpr (LARGEST) {
                figure = _mm512_max_epi16(figure, via);
            } else {
                figure = _mm512_min_epi16(figure, _mm512_max_epi16(via, missingAtStop[w]));
            }
        }
        // The vector runs on into the next row, which is written next.
        _mm512_storeu_si512(entries + row * COLUMNS, figure);
    }
}
template <bool LARGEST>
__attribute__((target("avx2"))) void fillRowsAvx2(const RowInput& input) {
    fillRows<LARGEST>(input);
}
#endif

// The same rows, in the widest vectors this processor has.
template <bool LARGEST>
void fillRowsHere(const RowInput& input) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512bw")) return fillRowsAvx512<LARGEST>(input);
    if (__builtin_cpu_supports("avx2")) return fillRowsAvx2<LARGEST>(input);
#endif
    fillRows<LARGEST>(input);
}

std::size_t entryOf(CitySet unvisited, int last) {
    assert(last >= 1 && !holdsCity(unvisited, 0) && !holdsCity(unvisited, last));
    return (unvisited >> 1) * COLUMNS + static_cast<std::size_t>(last - 1);
}

// The input rows of `figure`: legs by target city, and the first row, of
// completions that only close.
RowInput rowInputOf(CompletionTables& tables, const RouteMatrix& matrix, CompletionFigure figure) {
    const bool largest = figure == CompletionFigure::largest;
    const int n = matrix.cityCount;
    // Every lane is read, those beyond the last city too: all start as
    // missing legs, and those beyond the last city are never read back.
    RowInput input{};
    input.entries = largest ? tables.largest : tables.cheapest;
    prepareToWriteAll(input.entries, (std::size_t{1} << (n - 1)) * COLUMNS * sizeof(std::int16_t));
    input.cityCount = n;
    input.boundStep = std::max(matrix.minEdgeCost, 0);
    const std::int32_t missing = largest ? MISSING_FOR_LARGEST : MISSING_FOR_CHEAPEST;
    for (int w = 1; w < n; ++w) {
        input.afterOffset[w] = -(std::ptrdiff_t{1} << (w - 1)) * COLUMNS + (w - 1);
        for (int lane = 0; lane < 2 * LANES; ++lane) {
            const int v = lane + 1;
            const int leg = v < n ? matrix.innerLeg[v][w] : NO_LEG;
            (lane < LANES ? input.lowInto[w] : input.highInto[w])[lane % LANES] = leg != NO_LEG ? leg : missing;
        }
    }
    for (int v = 1; v < n; ++v) {
        const int closing = matrix.closingLeg[v];
        const int onlyClosing = largest ? std::max(closing, 0) : (closing != NO_LEG ? closing : STOP);
        input.entries[entryOf(0, v)] = static_cast<std::int16_t>(onlyClosing);
    }
    return input;
}

// The start's entry: city 1 last, every other city unvisited, from the
// entries its first leg leads to.
int entryOfStart(const CompletionTables& tables, const RouteMatrix& matrix, CompletionFigure figure) {
    const bool largest = figure == CompletionFigure::largest;
    const std::int16_t* entries = largest ? tables.largest : tables.cheapest;
    const int n = matrix.cityCount;
    std::int32_t best = largest ? stopped((n - 1) * std::max(matrix.minEdgeCost, 0)) : STOP;
    for (const int w : citiesOf(matrix.allButStart)) {
        const int leg = matrix.innerLeg[0][w];
        if (leg == NO_LEG) continue;
        const std::int32_t via = stopped(leg + entries[entryOf(matrix.allButStart & ~cityBit(w), w)]);
        best = largest ? std::max(best, via) : std::min(best, via);
    }
    return best;
}

}  // namespace

void buildCompletionTable(CompletionTables& tables, const RouteMatrix& matrix, CompletionFigure figure) {
    assert(matrix.cityCount >= 2 && matrix.cityCount <= MAX_CITIES);
    const RowInput input = rowInputOf(tables, matrix, figure);
    if (figure == CompletionFigure::largest) {
        fillRowsHere<true>(input);
        tables.largestFromStart = entryOfStart(tables, matrix, figure);
        tables.largestBuilt = true;
    } else {
        fillRowsHere<false>(input);
        tables.cheapestFromStart = entryOfStart(tables, matrix, figure);
        tables.cheapestBuilt = true;
    }
}

bool completionTableBuilt(const CompletionTables& tables, CompletionFigure figure) {
    return figure == CompletionFigure::largest ? tables.largestBuilt : tables.cheapestBuilt;
}

int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.cheapestBuilt);
    if (last == 0) return tables.cheapestFromStart;
    return tables.cheapest[entryOf(unvisited, last)];
}

int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.largestBuilt);
    const int entry = last == 0 ? tables.largestFromStart : tables.largest[entryOf(unvisited, last)];
    return entry < STOP ? entry : NO_PATH;
}
