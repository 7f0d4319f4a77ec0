// Generated problems by family, for the differential check of the fast
// search against the plain one and for the benchmark.
#pragma once

#include <random>
#include <span>
#include <string_view>

#include "test_support/problems.h"

enum class Family {
    randomSmall,         // costs 1..800, every leg present
    sparse,              // costs 1..800, most legs absent
    negative,            // small costs with negative entries on and off the diagonal
    nearLimit,           // costs around 32767 / n, so that sums overflow late
    extreme,             // 32767, -32768, 16384 and the like mixed with small costs
    twoLevel,            // small costs and costs near 16384, so that two large legs just overflow
    equal,               // one cost for every leg
    noReturn,            // no leg back to city 1
    negativeDiagonal,    // costs 1..800 with a negative entry on the diagonal
    equalRaisedClosing,  // every leg 1638, one closing leg raised past the limit
};

struct FamilyInfo {
    Family family;
    std::string_view name;
};

std::span<const FamilyInfo> allFamilies();

// A problem of `family` with `cityCount` cities (at least 2).
Problem makeProblem(Family family, int cityCount, std::mt19937_64& random);
