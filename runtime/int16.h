// Int16: the solver's only number type, a 16-bit two's-complement value.
//
// Promise: add, subtract and multiply give the exact result or end the run
// with error 215 at the given check site; nothing wraps silently. Cost: one
// overflow test and a never-taken branch per operation. Plain values are
// reached through `.value`; comparisons are signed.
#pragma once

#include <compare>
#include <cstdint>

#include "runtime/check_site.h"
#include "runtime/int16_arithmetic.h"
#include "runtime/run_error.h"

struct Int16 {
    std::int16_t value;

    friend constexpr auto operator<=>(Int16, Int16) = default;
};

inline constexpr Int16 INT16_LARGEST{32767};

inline Int16 add(Int16 a, Int16 b, CheckSite site) {
    Int16 sum;
    if (!addFits(a.value, b.value, sum.value)) {
        runError(RunErrorCode::ARITHMETIC_OVERFLOW, site);
    }
    return sum;
}

inline Int16 subtract(Int16 a, Int16 b, CheckSite site) {
    Int16 difference;
    if (!subtractFits(a.value, b.value, difference.value)) {
        runError(RunErrorCode::ARITHMETIC_OVERFLOW, site);
    }
    return difference;
}

inline Int16 multiply(Int16 a, Int16 b, CheckSite site) {
    Int16 product;
    if (!multiplyFits(a.value, b.value, product.value)) {
        runError(RunErrorCode::ARITHMETIC_OVERFLOW, site);
    }
    return product;
}
