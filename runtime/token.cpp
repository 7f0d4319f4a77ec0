/*
 * Converts one token to a 32-bit integer: an optional sign, then decimal digits or '$' and hex
 * digits, with nothing else allowed. Each digit loop refuses a value that is too large before it
 * grows, so no arithmetic wraps.
 */
#include "runtime/token.h"

namespace {

int hexDigitValue(unsigned char byte) {
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
    return -1;
}

std::optional<std::uint32_t> convertHex(std::span<const unsigned char> digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (unsigned char byte : digits) {
        const int digit = hexDigitValue(byte);
        // A set top nibble would be shifted out, so eight hex digits fit and a ninth significant
        // one fails; leading zeros pass.
        if (digit < 0 || (value & 0xF0000000u) != 0) return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<std::int64_t> convertDecimal(std::span<const unsigned char> digits) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (unsigned char byte : digits) {
        // Refusing at 268435456 keeps the value under 2684354570; 2147483648 still passes here,
        // since -2147483648 fits the final range test.
        if (byte < '0' || byte > '9' || value >= 0x10000000) return std::nullopt;
        value = value * 10 + (byte - '0');
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> convertToken(std::span<const unsigned char> token) {
    bool negative = false;
    if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
        negative = token.front() == '-';
        token = token.subspan(1);
    }
    if (!token.empty() && token.front() == '$') {
        const auto bits = convertHex(token.subspan(1));
        if (!bits) return std::nullopt;
        // Modulo 2^32: '-$1' gives 0xFFFFFFFF, read as -1.
        const std::uint32_t signedBits = negative ? 0u - *bits : *bits;
        return static_cast<std::int32_t>(signedBits);
    }
    const auto magnitude = convertDecimal(token);
    if (!magnitude) return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
