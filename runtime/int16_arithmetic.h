// Overflow detection for 16-bit two's-complement arithmetic, with no error
// policy: each function reports whether the exact result fits and, if it
// does, stores it. The checked Int16 operations build on these.
#pragma once

#include <cstdint>

[[nodiscard]] constexpr bool addFits(std::int16_t a, std::int16_t b, std::int16_t& result) {
    return !__builtin_add_overflow(a, b, &result);
}

[[nodiscard]] constexpr bool subtractFits(std::int16_t a, std::int16_t b, std::int16_t& result) {
    return !__builtin_sub_overflow(a, b, &result);
}

[[nodiscard]] constexpr bool multiplyFits(std::int16_t a, std::int16_t b, std::int16_t& result) {
    return !__builtin_mul_overflow(a, b, &result);
}
