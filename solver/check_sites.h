// Every check the solver makes, each with its own fixed location. The pairs
// live here, in one table, so that editing or moving code never changes
// what an error line prints; a new check gets a new, unused pair.
//
// Segment 1 holds the driver (problem input and result output), segment 2
// the route search.
#pragma once

#include <array>

#include "runtime/check_site.h"

// The checks of one read of the leg cost[route[k-1]][c]: the position
// k - 1, the subscript route[k-1], then the two subscripts of cost.
struct LegReadSites {
    CheckSite previousPosition;
    CheckSite previousCity;
    CheckSite row;
    CheckSite column;
};

namespace Site {

// Driver.
inline constexpr CheckSite SEED_ROUTE_INDEX{0x0001, 0x0012};
inline constexpr CheckSite SEED_VISITED_INDEX{0x0001, 0x001E};
inline constexpr CheckSite OPEN_INPUT_IO{0x0001, 0x0038};
inline constexpr CheckSite OPEN_OUTPUT_IO{0x0001, 0x0052};
inline constexpr CheckSite CITY_COUNT_RANGE{0x0001, 0x0067};
inline constexpr CheckSite CITY_COUNT_IO{0x0001, 0x0070};
inline constexpr CheckSite COST_VALUE_RANGE{0x0001, 0x00A3};
inline constexpr CheckSite COST_COLUMN_INDEX{0x0001, 0x00B1};
inline constexpr CheckSite COST_ROW_INDEX{0x0001, 0x00BA};
inline constexpr CheckSite COST_IO{0x0001, 0x00D6};
inline constexpr CheckSite CLEAR_VISITED_INDEX{0x0001, 0x0118};
inline constexpr CheckSite WRITE_RESULT_IO{0x0001, 0x0147};
inline constexpr CheckSite CLOSE_INPUT_IO{0x0001, 0x0156};
inline constexpr CheckSite CLOSE_OUTPUT_IO{0x0001, 0x0165};

// Route search: searchRoute.
inline constexpr CheckSite LAST_POSITION_ADD{0x0002, 0x0019};
inline constexpr CheckSite BOUND_REMAINING_SUBTRACT{0x0002, 0x0030};
inline constexpr CheckSite BOUND_REMAINING_ADD{0x0002, 0x0036};
inline constexpr CheckSite BOUND_SCALE_MULTIPLY{0x0002, 0x0041};
inline constexpr CheckSite BOUND_ROUTE_ADD{0x0002, 0x004C};
inline constexpr CheckSite CANDIDATE_VISITED_INDEX{0x0002, 0x0073};
inline constexpr LegReadSites LEG_TEST{{0x0002, 0x0088}, {0x0002, 0x0091}, {0x0002, 0x009D}, {0x0002, 0x00A6}};
inline constexpr CheckSite PLACE_ROUTE_INDEX{0x0002, 0x00C2};
inline constexpr CheckSite PLACE_VISITED_INDEX{0x0002, 0x00D4};
inline constexpr LegReadSites LEG_EXTEND{{0x0002, 0x00E3}, {0x0002, 0x00EC}, {0x0002, 0x00F8}, {0x0002, 0x0101}};
inline constexpr CheckSite EXTEND_ROUTE_ADD{0x0002, 0x010B};
inline constexpr CheckSite NEXT_POSITION_ADD{0x0002, 0x0119};
inline constexpr CheckSite UNPLACE_VISITED_INDEX{0x0002, 0x012E};
inline constexpr LegReadSites LEG_RETRACT{{0x0002, 0x013D}, {0x0002, 0x0146}, {0x0002, 0x0152}, {0x0002, 0x015B}};
inline constexpr CheckSite RETRACT_ROUTE_SUBTRACT{0x0002, 0x0165};

// Route search: closeRoute.
inline constexpr CheckSite CLOSE_LAST_CITY_INDEX{0x0002, 0x01A0};
inline constexpr CheckSite CLOSE_FIRST_CITY_INDEX{0x0002, 0x01A9};
inline constexpr CheckSite CLOSE_ROW_INDEX{0x0002, 0x01B5};
inline constexpr CheckSite CLOSE_COLUMN_INDEX{0x0002, 0x01BE};
inline constexpr CheckSite CLOSE_ROUTE_ADD{0x0002, 0x01D2};
inline constexpr CheckSite REOPEN_ROUTE_SUBTRACT{0x0002, 0x01F0};

}  // namespace Site

inline constexpr auto ALL_CHECK_SITES = std::to_array<CheckSite>({
    Site::SEED_ROUTE_INDEX,
    Site::SEED_VISITED_INDEX,
    Site::OPEN_INPUT_IO,
    Site::OPEN_OUTPUT_IO,
    Site::CITY_COUNT_RANGE,
    Site::CITY_COUNT_IO,
    Site::COST_VALUE_RANGE,
    Site::COST_COLUMN_INDEX,
    Site::COST_ROW_INDEX,
    Site::COST_IO,
    Site::CLEAR_VISITED_INDEX,
    Site::WRITE_RESULT_IO,
    Site::CLOSE_INPUT_IO,
    Site::CLOSE_OUTPUT_IO,
    Site::LAST_POSITION_ADD,
    Site::BOUND_REMAINING_SUBTRACT,
    Site::BOUND_REMAINING_ADD,
    Site::BOUND_SCALE_MULTIPLY,
    Site::BOUND_ROUTE_ADD,
    Site::CANDIDATE_VISITED_INDEX,
    Site::LEG_TEST.previousPosition,
    Site::LEG_TEST.previousCity,
    Site::LEG_TEST.row,
    Site::LEG_TEST.column,
    Site::PLACE_ROUTE_INDEX,
    Site::PLACE_VISITED_INDEX,
    Site::LEG_EXTEND.previousPosition,
    Site::LEG_EXTEND.previousCity,
    Site::LEG_EXTEND.row,
    Site::LEG_EXTEND.column,
    Site::EXTEND_ROUTE_ADD,
    Site::NEXT_POSITION_ADD,
    Site::UNPLACE_VISITED_INDEX,
    Site::LEG_RETRACT.previousPosition,
    Site::LEG_RETRACT.previousCity,
    Site::LEG_RETRACT.row,
    Site::LEG_RETRACT.column,
    Site::RETRACT_ROUTE_SUBTRACT,
    Site::CLOSE_LAST_CITY_INDEX,
    Site::CLOSE_FIRST_CITY_INDEX,
    Site::CLOSE_ROW_INDEX,
    Site::CLOSE_COLUMN_INDEX,
    Site::CLOSE_ROUTE_ADD,
    Site::REOPEN_ROUTE_SUBTRACT,
});

constexpr bool allCheckSitesDistinct() {
    for (std::size_t i = 0; i < ALL_CHECK_SITES.size(); ++i) {
        for (std::size_t j = i + 1; j < ALL_CHECK_SITES.size(); ++j) {
            if (ALL_CHECK_SITES[i] == ALL_CHECK_SITES[j]) return false;
        }
    }
    return true;
}
static_assert(allCheckSitesDistinct(), "two checks share a location");
