// Int16: the solver's only number type, a 16-bit two's-complement value in
// INT16_LOWEST..INT16_HIGHEST.
//
// Promise: add, subtract and multiply give the exact result or end the run
// with error 215 at the given check site; nothing wraps silently. Cost: one
// overflow test and a never-taken branch per operation. Plain values are
// reached through `.value`; comparisons are signed.
//
// Made from an int only by int16FromChecked, for a value that a check or a
// loop bound has already kept in range; it checks nothing in the program
// (debug builds assert). Constants are written Int16{1}: the braces reject
// one out of range at compile time.
//
// Code that adds in plain int, where no sum of a few 16-bit values wraps,
// keeps the same promise by testing its sums against the limits and ending
// the run with endOnOverflow at the operation's check site.
#pragma once

#include <cassert>
#include <compare>
#include <cstdint>
#include <limits>

#include "runtime/check_site.h"
#include "runtime/int16_arithmetic.h"
#include "runtime/run_error.h"

inline constexpr int INT16_LOWEST = std::numeric_limits<std::int16_t>::lowest();
inline constexpr int INT16_HIGHEST = std::numeric_limits<std::int16_t>::max();

struct Int16 {
    std::int16_t value;

    friend constexpr auto operator<=>(Int16, Int16) = default;
};

// `value` must lie in INT16_LOWEST..INT16_HIGHEST.
constexpr Int16 int16FromChecked(int value) {
    assert(value >= INT16_LOWEST && value <= INT16_HIGHEST);
    return Int16{static_cast<std::int16_t>(value)};
}

// What an overflow does to the run: it ends with error 215 at `site`.
[[noreturn]] inline void endOnOverflow(CheckSite site) {
    runError(RunErrorCode::ARITHMETIC_OVERFLOW, site);
}

// The body of every checked operation: the exact result where `fits` finds
// one in range, else the end of the run.
template <bool (*fits)(std::int16_t, std::int16_t, std::int16_t&)>
Int16 checkedOperation(Int16 a, Int16 b, CheckSite site) {
    Int16 result;
    if (!fits(a.value, b.value, result.value)) endOnOverflow(site);
    return result;
}

inline Int16 add(Int16 a, Int16 b, CheckSite site) {
    return checkedOperation<addFits>(a, b, site);
}

inline Int16 subtract(Int16 a, Int16 b, CheckSite site) {
    return checkedOperation<subtractFits>(a, b, site);
}

inline Int16 multiply(Int16 a, Int16 b, CheckSite site) {
    return checkedOperation<multiplyFits>(a, b, site);
}
