// Conversion of one token: which byte strings are numbers, and their values.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/token.h"
#include "test_support/test_name.h"

namespace {

struct TokenCase {
    std::string token;
    std::optional<std::int32_t> value;
};

// The token in quotes, with a quote, a backslash and every byte outside
// printable ASCII written as \xHH.
void PrintTo(const TokenCase& c, std::ostream* out) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    *out << '"';
    for (const char byte : c.token) {
        const auto value = static_cast<unsigned char>(byte);
        if (value > ' ' && value < 127 && byte != '"' && byte != '\\') {
            *out << byte;
        } else {
            *out << "\\x" << HEX[value >> 4] << HEX[value & 15];
        }
    }
    *out << '"';
}

std::optional<std::int32_t> convert(const std::string& token) {
    return convertToken(std::span(reinterpret_cast<const unsigned char*>(token.data()), token.size()));
}

constexpr std::nullopt_t INVALID = std::nullopt;

const TokenCase TOKENS[] = {
    // Decimal.
    {"0", 0},
    {"-0", 0},
    {"+3", 3},
    {"007", 7},
    {"-7", -7},
    {"2147483647", INT32_MAX},
    {"+2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", INVALID},
    {"-2147483649", INVALID},
    {"4294967296", INVALID},
    {"4294967295", INVALID},
    {"00000000000000000000000000000012", 12},
    // A value of 268435456 (0x10000000) or more takes no further digit, so
    // nothing wraps around: these would wrap to 5 in 32 or 64 bits.
    {"268435456", 268435456},
    {"2684354560", INVALID},
    {"4294967301", INVALID},
    {"-4294967301", INVALID},
    {"18446744073709551621", INVALID},
    // Hexadecimal.
    {"$0", 0},
    {"$1F", 31},
    {"$1f", 31},
    {"$aBcD", 0xABCD},
    {"+$1F", 31},
    {"-$10", -16},
    {"$7FFFFFFF", INT32_MAX},
    {"$80000000", INT32_MIN},
    {"-$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"-$1", -1},
    {"$0000000000000000FFFFFFFF", -1},
    {"$100000000", INVALID},
    {"$FFFFFFFF0", INVALID},
    // Malformed.
    {"", INVALID},
    {"-", INVALID},
    {"+", INVALID},
    {"$", INVALID},
    {"-$", INVALID},
    {"+-1", INVALID},
    {"--1", INVALID},
    {"$-1", INVALID},
    {"$+1", INVALID},
    {"1-", INVALID},
    {"12a", INVALID},
    {"1,2", INVALID},
    {"1.0", INVALID},
    {"$1G", INVALID},
    {"$$1", INVALID},
    {"0x1F", INVALID},
    {"1$1", INVALID},
    {"\xEF\xBB\xBF"
     "1",
     INVALID},
    {"1\x7f", INVALID},
    {"\xb9", INVALID},
};

class ConvertToken : public ::testing::TestWithParam<TokenCase> {};

TEST_P(ConvertToken, GivesItsValueOrNone) {
    EXPECT_EQ(convert(GetParam().token), GetParam().value);
}

// Named after the token itself, its bytes made a valid name, after "token_"
// so that no name is digits alone (which would read as a case's index).
INSTANTIATE_TEST_SUITE_P(Tokens, ConvertToken, ::testing::ValuesIn(TOKENS),
                         [](const ::testing::TestParamInfo<TokenCase>& info) {
                             return "token_" + testNameFrom(info.param.token);
                         });

}  // namespace
