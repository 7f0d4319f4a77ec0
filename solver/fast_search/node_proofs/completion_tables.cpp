#include "solver/fast_search/node_proofs/completion_tables.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <optional>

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

struct RowInput {
    std::int16_t* entries;
    int cityCount;
    // Largest figure only: what each unvisited city adds to a bound, and
    // whether the figure is kept apart from the cheapest.
    std::int32_t boundStep;
    bool largestApart;
    // Where only the rows reached are kept, the place of each row, and the
    // rows by place, last first; else null: every row in its own place.
    const std::uint32_t* keptRow;
    const std::uint32_t* rowsFromLast;
    // How many rows there are, kept or not.
    std::size_t rowCount;
    // Where a row finds the own place of the node after w: back in the row
    // without w, in w's column.
    std::ptrdiff_t afterOffset[MAX_CITIES];
    // Lane v - 1: the leg v -> w, or the missing value of each figure.
    alignas(64) std::int32_t cheapestInto[MAX_CITIES][LANES];
    alignas(64) std::int32_t largestInto[MAX_CITIES][LANES];
};

// What a row that is not kept gives the rows above it, as a completion
// that does not exist: the stop in the cheapest figure (a leg is positive),
// and in the largest less than every start of a row (at least 0) whatever
// leg it is added to. No reached node reads it: the node after a reached
// node is reached (O7).
constexpr std::int16_t CHEAPEST_NOT_REACHED = STOP;
constexpr std::int16_t LARGEST_NOT_REACHED = INT16_LOWEST;
static_assert(LARGEST_NOT_REACHED + STOP < 0);

// The row in place `place`, where only the rows reached are KEPT or every
// row is: every set of unvisited cities comes after those it holds.
template <bool KEPT>
std::size_t rowAt(const RowInput& input, std::size_t place) {
    if constexpr (KEPT) return input.rowsFromLast[input.rowCount - 1 - place];
    return place;
}

// Where `row` keeps its entries, or null where it is not kept.
std::int16_t* rowStartOf(const RowInput& input, std::size_t row) {
    if (input.keptRow == nullptr) return input.entries + row * COLUMNS;
    const std::uint32_t kept = input.keptRow[row];
    return kept == CompletionTables::NOT_KEPT ? nullptr : input.entries + std::size_t{kept} * COLUMNS;
}

// The figure of the node after w below the nodes of `row`, in its own
// place: in the row without w, in w's column, or `notReached` where that
// row is not kept.
template <bool KEPT>
std::int16_t entryAfter(const RowInput& input, std::size_t row, const std::int16_t* rowStart, int w,
                        std::int16_t notReached) {
    if constexpr (!KEPT) return rowStart[input.afterOffset[w]];
    const std::int16_t* after = rowStartOf(input, row & ~(std::size_t{1} << (w - 1)));
    return after == nullptr ? notReached : after[w - 1];
}

// The largest figure of the node after w: kept apart in `row` itself, or
// in its own place.
template <bool KEPT>
std::int16_t largestAfter(const RowInput& input, std::size_t row, const std::int16_t* rowStart, int w) {
    return input.largestApart ? rowStart[w - 1] : entryAfter<KEPT>(input, row, rowStart, w, LARGEST_NOT_REACHED);
}

// The columns of `row` that hold its own nodes: the cities not unvisited.
std::uint32_t ownColumns(std::size_t row, int cityCount) {
    return ~static_cast<std::uint32_t>(row) & ((std::uint32_t{1} << (cityCount - 1)) - 1);
}

// Every row but the first, from the rows it extends, in their places
// (rowAt): a row's sets are supersets of those it reads, which come first.
// The cheapest figure is the least over the first city visited; the
// largest the largest, and at least the bound's term for the row's
// unvisited cities (O7).
template <bool CHEAPEST, bool LARGEST, bool KEPT>
[[gnu::always_inline]] inline void fillRows(const RowInput& input) {
    const int n = input.cityCount;
    std::int16_t* entries = input.entries;
    for (std::size_t place = 0; place < input.rowCount; ++place) {
        const std::size_t row = rowAt<KEPT>(input, place);
        if (row == 0) continue;
        std::int16_t* rowStart = entries + place * COLUMNS;
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        alignas(64) std::int32_t cheapest[LANES];
        alignas(64) std::int32_t largest[LANES];
        const std::int32_t largestStart = stopped(citiesIn(unvisited) * input.boundStep);
        for (int lane = 0; lane < LANES; ++lane) {
            cheapest[lane] = MISSING_FOR_CHEAPEST;
            largest[lane] = largestStart;
        }
        for (const int w : citiesOf(unvisited)) {
            if constexpr (CHEAPEST) {
                const std::int32_t after = entryAfter<KEPT>(input, row, rowStart, w, CHEAPEST_NOT_REACHED);
                const std::int32_t* into = input.cheapestInto[w];
                for (int lane = 0; lane < LANES; ++lane) cheapest[lane] = std::min(cheapest[lane], into[lane] + after);
            }
            if constexpr (LARGEST) {
                const std::int32_t after = largestAfter<KEPT>(input, row, rowStart, w);
                const std::int32_t* into = input.largestInto[w];
                for (int lane = 0; lane < LANES; ++lane) largest[lane] = std::max(largest[lane], into[lane] + after);
            }
        }
        for (const int column : citiesOf(ownColumns(row, n))) {
            if constexpr (CHEAPEST) rowStart[column] = static_cast<std::int16_t>(stopped(cheapest[column]));
            if constexpr (LARGEST) {
                std::int16_t* place = input.largestApart
                                          ? entries + (row | (std::size_t{1} << column)) * COLUMNS + column
                                          : rowStart + column;
                *place = static_cast<std::int16_t>(stopped(largest[column]));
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
template <bool CHEAPEST, bool LARGEST, bool KEPT>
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
    std::int16_t* entries = input.entries;
    for (std::size_t place = 0; place < input.rowCount; ++place) {
        const std::size_t row = rowAt<KEPT>(input, place);
        if (row == 0) continue;
        std::int16_t* rowStart = entries + place * COLUMNS;
        const CitySet unvisited = static_cast<CitySet>(row) << 1;
        __m512i cheapest = _mm512_set1_epi16(STOP);
        __m512i largest = _mm512_set1_epi16(static_cast<std::int16_t>(stopped(citiesIn(unvisited) * input.boundStep)));
        for (const int w : citiesOf(unvisited)) {
            if constexpr (CHEAPEST) {
                const __m512i via = _mm512_adds_epi16(
                    cheapestInto[w],
                    _mm512_set1_epi16(entryAfter<KEPT>(input, row, rowStart, w, CHEAPEST_NOT_REACHED)));
                cheapest = _mm512_min_epi16(cheapest, _mm512_max_epi16(via, missingAtStop[w]));
            }
            if constexpr (LARGEST) {
                const std::int16_t after = largestAfter<KEPT>(input, row, rowStart, w);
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

template <bool CHEAPEST, bool LARGEST, bool KEPT>
__attribute__((target("avx2"))) void fillRowsAvx2(const RowInput& input) {
    fillRows<CHEAPEST, LARGEST, KEPT>(input);
}
#endif

// The same rows, in the widest vectors this processor has, or the
// portable ones.
template <bool CHEAPEST, bool LARGEST, bool KEPT>
void fillRowsIn(TableVectors vectors, const RowInput& input) {
#if defined(__x86_64__)
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx512bw")) {
        return fillRowsAvx512<CHEAPEST, LARGEST, KEPT>(input);
    }
    if (vectors == TableVectors::widest && __builtin_cpu_supports("avx2"))
        return fillRowsAvx2<CHEAPEST, LARGEST, KEPT>(input);
#endif
    static_cast<void>(vectors);
    fillRows<CHEAPEST, LARGEST, KEPT>(input);
}

// Asks the host to make `bytes` from `start` present, where more than the
// `prepared` bytes asked for before: the problems below the nodes of a run
// build small tables many times over.
void prepareOnce(void* start, std::size_t bytes, std::size_t& prepared) {
    if (bytes <= prepared) return;
    prepareToWriteAll(start, bytes);
    prepared = bytes;
}

std::uint32_t laneOf(int city) {
    return std::uint32_t{1} << (city - 1);
}

// Finds the rows that hold a node a route from city 1 reaches by inner
// legs, as the route search extends it: the start's legs reach the nodes
// after it, and a reached node's legs the nodes after it, in the row
// without their city. Rows are taken in the order they are first reached,
// which lists every row with k unvisited cities before any with k - 1, so
// that each row's nodes are all marked before their legs are followed; the
// list from its end is an order in which every row comes after those it
// extends, and each row's place in it is what `keptRow` holds. Returns how
// many rows are reached; stops, with the rows not numbered, once more than
// `share` of all rows are, or of the rows with as many cities visited as
// those found so far, from two visited cities on: a network with most legs
// present reaches nearly all of them from the first, and would be marked
// for nothing.
std::optional<std::size_t> numberReachedRows(std::uint32_t* keptRow, std::uint32_t* rowsFromLast,
                                             const RouteMatrix& matrix, double share) {
    const int n = matrix.cityCount;
    const std::size_t rows = std::size_t{1} << (n - 1);
    const auto cap = static_cast<std::size_t>(share * static_cast<double>(rows));
    // The lanes of the cities that the legs out of a set of last cities
    // lead to, a table for each run of CHUNK lanes, so that a row takes
    // three reads instead of a step for each city.
    constexpr int CHUNK = 7;
    constexpr std::uint32_t CHUNK_MASK = (std::uint32_t{1} << CHUNK) - 1;
    static_assert(3 * CHUNK >= COLUMNS);
    std::uint32_t legsOutOf[3][std::size_t{1} << CHUNK] = {};
    for (int chunk = 0; chunk < 3; ++chunk) {
        for (std::uint32_t lasts = 1; lasts <= CHUNK_MASK; ++lasts) {
            const int v = chunk * CHUNK + std::countr_zero(lasts) + 1;
            std::uint32_t legsOut = 0;
            if (v < n) {
                for (const int w : citiesOf(matrix.allButStart)) {
                    if (matrix.innerLeg[v][w] != NO_LEG) legsOut |= laneOf(w);
                }
            }
            legsOutOf[chunk][lasts] = legsOutOf[chunk][lasts & (lasts - 1)] | legsOut;
        }
    }
    // While marking, a row reached holds the lanes of its nodes' last
    // cities, below NOT_KEPT.
    static_assert(COLUMNS < 32);
    std::fill(keptRow, keptRow + rows, CompletionTables::NOT_KEPT);
    std::size_t reached = 0;
    const auto reach = [&](std::size_t row, std::uint32_t lane) {
        if (keptRow[row] == CompletionTables::NOT_KEPT) {
            if (reached == cap) return false;
            rowsFromLast[reached++] = static_cast<std::uint32_t>(row);
            keptRow[row] = 0;
        }
        keptRow[row] |= lane;
        return true;
    };
    const std::size_t everyCity = rows - 1;
    for (const int w : citiesOf(matrix.allButStart)) {
        if (matrix.innerLeg[0][w] != NO_LEG && !reach(everyCity & ~laneOf(w), laneOf(w))) return std::nullopt;
    }
    // The cities visited besides city 1 in the rows being taken, how many
    // rows have that many, and how many have at most that many.
    int visited = 1;
    std::size_t rowsVisiting = static_cast<std::size_t>(n - 1);
    std::size_t rowsUpTo = rowsVisiting;
    for (std::size_t taken = 0; taken < reached; ++taken) {
        const std::size_t row = rowsFromLast[taken];
        if (n - 1 - std::popcount(row) > visited) {
            // Every row with one more city visited is found by now.
            ++visited;
            rowsVisiting = rowsVisiting * static_cast<std::size_t>(n - visited) / static_cast<std::size_t>(visited);
            rowsUpTo += rowsVisiting;
            if (static_cast<double>(reached) > share * static_cast<double>(rowsUpTo)) return std::nullopt;
        }
        const std::uint32_t lasts = keptRow[row];
        const std::uint32_t next = (legsOutOf[0][lasts & CHUNK_MASK] | legsOutOf[1][(lasts >> CHUNK) & CHUNK_MASK] |
                                    legsOutOf[2][lasts >> (2 * CHUNK)]) &
                                   static_cast<std::uint32_t>(row);
        for (const int w : citiesOf(next << 1)) {
            if (!reach(row & ~laneOf(w), laneOf(w))) return std::nullopt;
        }
    }
    for (std::size_t taken = 0; taken < reached; ++taken) {
        keptRow[rowsFromLast[taken]] = static_cast<std::uint32_t>(reached - 1 - taken);
    }
    return reached;
}

// The legs by target city, and the first row: completions that only close.
RowInput rowInputOf(CompletionTables& tables, const RouteMatrix& matrix, std::size_t rowsKept) {
    const int n = matrix.cityCount;
    // Every lane is read, those beyond the last city too: all start as
    // missing legs, and those beyond the last city are never stored.
    RowInput input{};
    input.entries = tables.entries;
    input.keptRow = tables.reachedRowsOnly ? tables.keptRow : nullptr;
    input.rowsFromLast = tables.reachedRowsOnly ? tables.rowsFromLast : nullptr;
    input.rowCount = rowsKept;
    prepareOnce(input.entries, rowsKept * COLUMNS * sizeof(std::int16_t), tables.bytesPrepared);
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

// The entry in the node's own place, among the rows reached where only
// those are kept.
int ownEntry(const CompletionTables& tables, CitySet unvisited, int last) {
    const std::uint32_t place = placeOfRow(tables, unvisited >> 1);
    assert(place != CompletionTables::NOT_KEPT && last >= 1 && !holdsCity(unvisited, last));
    return tables.entries[std::size_t{place} * COLUMNS + static_cast<std::size_t>(last - 1)];
}

int largestEntry(const CompletionTables& tables, CitySet unvisited, int last) {
    return tables.largestApart ? tables.entries[apartPlace(unvisited, last)] : ownEntry(tables, unvisited, last);
}

}  // namespace

void buildCompletionTables(CompletionTables& tables, const RouteMatrix& matrix, bool cheapest, bool largest,
                           double reachedRowsShare, TableVectors vectors) {
    assert(matrix.cityCount >= 2 && matrix.cityCount <= MAX_CITIES && (cheapest || largest));
    assert(reachedRowsShare >= 0 && reachedRowsShare <= 1);
    const int n = matrix.cityCount;
    const std::size_t rows = std::size_t{1} << (n - 1);
    tables.cheapestBuilt = false;
    tables.largestBuilt = false;
    tables.largestApart = cheapest && largest;
    tables.reachedRowsOnly = false;
    std::size_t rowsKept = rows;
    if (cheapest != largest && reachedRowsShare > 0) {
        prepareOnce(tables.keptRow, rows * sizeof(std::uint32_t), tables.keptRowBytesPrepared);
        if (const std::optional<std::size_t> reached =
                numberReachedRows(tables.keptRow, tables.rowsFromLast, matrix, reachedRowsShare)) {
            tables.reachedRowsOnly = true;
            rowsKept = *reached;
        }
    }
    const RowInput input = rowInputOf(tables, matrix, rowsKept);
    std::int16_t* const firstRow = rowStartOf(input, 0);
    for (int v = 1; v < n; ++v) {
        const int closing = matrix.closingLeg[v];
        if (cheapest && firstRow != nullptr) {
            firstRow[v - 1] = static_cast<std::int16_t>(closing != NO_LEG ? closing : STOP);
        }
        if (largest && tables.largestApart) {
            tables.entries[apartPlace(0, v)] = static_cast<std::int16_t>(std::max(closing, 0));
        } else if (largest && firstRow != nullptr) {
            firstRow[v - 1] = static_cast<std::int16_t>(std::max(closing, 0));
        }
    }
    if (cheapest && largest) {
        fillRowsIn<true, true, false>(vectors, input);
    } else if (cheapest && tables.reachedRowsOnly) {
        fillRowsIn<true, false, true>(vectors, input);
    } else if (cheapest) {
        fillRowsIn<true, false, false>(vectors, input);
    } else if (tables.reachedRowsOnly) {
        fillRowsIn<false, true, true>(vectors, input);
    } else {
        fillRowsIn<false, true, false>(vectors, input);
    }
    // The start's entries: city 1 last, every other city unvisited, from the
    // entries its first leg leads to.
    std::int32_t cheapestStart = STOP;
    std::int32_t largestStart = stopped((n - 1) * input.boundStep);
    for (const int w : citiesOf(matrix.allButStart)) {
        const int leg = matrix.innerLeg[0][w];
        if (leg == NO_LEG) continue;
        const CitySet after = matrix.allButStart & ~cityBit(w);
        if (cheapest) cheapestStart = std::min(cheapestStart, stopped(leg + ownEntry(tables, after, w)));
        if (largest) largestStart = std::max(largestStart, stopped(leg + largestEntry(tables, after, w)));
    }
    tables.keptRowCount = rowsKept;
    tables.cheapestFromStart = cheapestStart;
    tables.largestFromStart = largestStart;
    tables.cheapestBuilt = cheapest;
    tables.largestBuilt = largest;
}

std::int16_t* spareEntriesAfterRowsKept(CompletionTables& tables, std::size_t count) {
    assert(tables.reachedRowsOnly);
    const std::size_t start = tables.keptRowCount * COLUMNS;
    if (count > CompletionTables::ROWS * COLUMNS - start) return nullptr;
    prepareOnce(tables.entries, (start + count) * sizeof(std::int16_t), tables.bytesPrepared);
    return tables.entries + start;
}

int cheapestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.cheapestBuilt);
    if (last == 0) return tables.cheapestFromStart;
    return ownEntry(tables, unvisited, last);
}

int largestCompletionBound(const CompletionTables& tables, CitySet unvisited, int last) {
    assert(tables.largestBuilt);
    const int entry = last == 0 ? tables.largestFromStart : largestEntry(tables, unvisited, last);
    return entry < STOP ? entry : NO_PATH;
}
