// Conversion of one integer token, with no I/O and no error policy.
//
// A valid token is, as a whole: an optional "+" or "-", then one or more
// decimal digits, or "$" and one or more hexadecimal digits.
//  - Decimal: before each digit, a value already at 0x10000000 or more is
//    invalid; the signed result must lie in the 32-bit range.
//  - Hexadecimal: a 1 bit shifted out of 32 bits is invalid; the 32 bits are
//    read as two's complement and negated modulo 2^32 after a "-".
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Longest token the reader collects; the rest of a longer run of bytes is
// the next token.
inline constexpr int TOKEN_MAX_LENGTH = 32;

std::optional<std::int32_t> convertToken(std::span<const unsigned char> token);
