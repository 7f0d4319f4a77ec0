// Every check the solver makes, each with its own fixed location. The pairs
// live here, in one table, so that editing or moving code never changes
// what an error line prints; a new check gets a new, unused pair.
//
// Segment 1 holds the driver (problem input and result output), segment 2
// the route search.
//
// The table is one list, ROUTE_SOLVER_CHECK_SITES: each entry defines the
// constant Site::NAME and its place in ALL_CHECK_SITES, which a
// compile-time check keeps free of two checks sharing a location. A site
// can therefore not be defined and escape the list.
#pragma once

#include <array>

#include "runtime/check_site.h"

#define ROUTE_SOLVER_CHECK_SITES(SITE)                  \
    /* Driver. */                                       \
    SITE(SEED_ROUTE_INDEX, 0x0001, 0x0012)              \
    SITE(SEED_VISITED_INDEX, 0x0001, 0x001E)            \
    SITE(OPEN_INPUT_IO, 0x0001, 0x0038)                 \
    SITE(OPEN_OUTPUT_IO, 0x0001, 0x0052)                \
    SITE(CITY_COUNT_RANGE, 0x0001, 0x0067)              \
    SITE(CITY_COUNT_IO, 0x0001, 0x0070)                 \
    SITE(COST_VALUE_RANGE, 0x0001, 0x00A3)              \
    SITE(COST_COLUMN_INDEX, 0x0001, 0x00B1)             \
    SITE(COST_ROW_INDEX, 0x0001, 0x00BA)                \
    SITE(COST_IO, 0x0001, 0x00D6)                       \
    SITE(CLEAR_VISITED_INDEX, 0x0001, 0x0118)           \
    SITE(WRITE_RESULT_IO, 0x0001, 0x0147)               \
    SITE(CLOSE_INPUT_IO, 0x0001, 0x0156)                \
    SITE(CLOSE_OUTPUT_IO, 0x0001, 0x0165)               \
    /* Route search: searchRoute. */                    \
    SITE(LAST_POSITION_ADD, 0x0002, 0x0019)             \
    SITE(BOUND_REMAINING_SUBTRACT, 0x0002, 0x0030)      \
    SITE(BOUND_REMAINING_ADD, 0x0002, 0x0036)           \
    SITE(BOUND_SCALE_MULTIPLY, 0x0002, 0x0041)          \
    SITE(BOUND_ROUTE_ADD, 0x0002, 0x004C)               \
    SITE(CANDIDATE_VISITED_INDEX, 0x0002, 0x0073)       \
    SITE(LEG_TEST_PREVIOUS_POSITION, 0x0002, 0x0088)    \
    SITE(LEG_TEST_PREVIOUS_CITY, 0x0002, 0x0091)        \
    SITE(LEG_TEST_ROW, 0x0002, 0x009D)                  \
    SITE(LEG_TEST_COLUMN, 0x0002, 0x00A6)               \
    SITE(PLACE_ROUTE_INDEX, 0x0002, 0x00C2)             \
    SITE(PLACE_VISITED_INDEX, 0x0002, 0x00D4)           \
    SITE(LEG_EXTEND_PREVIOUS_POSITION, 0x0002, 0x00E3)  \
    SITE(LEG_EXTEND_PREVIOUS_CITY, 0x0002, 0x00EC)      \
    SITE(LEG_EXTEND_ROW, 0x0002, 0x00F8)                \
    SITE(LEG_EXTEND_COLUMN, 0x0002, 0x0101)             \
    SITE(EXTEND_ROUTE_ADD, 0x0002, 0x010B)              \
    SITE(NEXT_POSITION_ADD, 0x0002, 0x0119)             \
    SITE(UNPLACE_VISITED_INDEX, 0x0002, 0x012E)         \
    SITE(LEG_RETRACT_PREVIOUS_POSITION, 0x0002, 0x013D) \
    SITE(LEG_RETRACT_PREVIOUS_CITY, 0x0002, 0x0146)     \
    SITE(LEG_RETRACT_ROW, 0x0002, 0x0152)               \
    SITE(LEG_RETRACT_COLUMN, 0x0002, 0x015B)            \
    SITE(RETRACT_ROUTE_SUBTRACT, 0x0002, 0x0165)        \
    /* Route search: closeRoute. */                     \
    SITE(CLOSE_LAST_CITY_INDEX, 0x0002, 0x01A0)         \
    SITE(CLOSE_FIRST_CITY_INDEX, 0x0002, 0x01A9)        \
    SITE(CLOSE_ROW_INDEX, 0x0002, 0x01B5)               \
    SITE(CLOSE_COLUMN_INDEX, 0x0002, 0x01BE)            \
    SITE(CLOSE_ROUTE_ADD, 0x0002, 0x01D2)               \
    SITE(REOPEN_ROUTE_SUBTRACT, 0x0002, 0x01F0)

namespace Site {

#define ROUTE_SOLVER_DEFINE_SITE(name, segment, offset) inline constexpr CheckSite name{segment, offset};
ROUTE_SOLVER_CHECK_SITES(ROUTE_SOLVER_DEFINE_SITE)
#undef ROUTE_SOLVER_DEFINE_SITE

}  // namespace Site

#define ROUTE_SOLVER_LIST_SITE(name, segment, offset) Site::name,
inline constexpr auto ALL_CHECK_SITES = std::to_array<CheckSite>({ROUTE_SOLVER_CHECK_SITES(ROUTE_SOLVER_LIST_SITE)});
#undef ROUTE_SOLVER_LIST_SITE

constexpr bool allCheckSitesDistinct() {
    for (std::size_t i = 0; i < ALL_CHECK_SITES.size(); ++i) {
        for (std::size_t j = i + 1; j < ALL_CHECK_SITES.size(); ++j) {
            if (ALL_CHECK_SITES[i] == ALL_CHECK_SITES[j]) return false;
        }
    }
    return true;
}
static_assert(allCheckSitesDistinct(), "two checks share a location");

// The checks of one read of the leg cost[route[k-1]][c]: the position
// k - 1, the subscript route[k-1], then the two subscripts of cost.
struct LegReadSites {
    CheckSite previousPosition;
    CheckSite previousCity;
    CheckSite row;
    CheckSite column;
};

namespace Site {

// One read a line, its four sites in the order of the fields, so that the
// three reads can be compared down the columns; clang-format would break
// each line at a different field.
// clang-format off
inline constexpr LegReadSites LEG_TEST   {LEG_TEST_PREVIOUS_POSITION,    LEG_TEST_PREVIOUS_CITY,    LEG_TEST_ROW,    LEG_TEST_COLUMN};
inline constexpr LegReadSites LEG_EXTEND {LEG_EXTEND_PREVIOUS_POSITION,  LEG_EXTEND_PREVIOUS_CITY,  LEG_EXTEND_ROW,  LEG_EXTEND_COLUMN};
inline constexpr LegReadSites LEG_RETRACT{LEG_RETRACT_PREVIOUS_POSITION, LEG_RETRACT_PREVIOUS_CITY, LEG_RETRACT_ROW, LEG_RETRACT_COLUMN};
// clang-format on

}  // namespace Site
