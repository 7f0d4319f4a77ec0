// Readable, stable names for the cases of parameterised tests. GoogleTest
// names a case by its index unless told otherwise, and prints a parameter
// without a printer (PrintTo) as a dump of its bytes, addresses included;
// so every parameter type has a PrintTo that says what the case is, and
// every suite names its cases after that text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A parameter name made from readable text. Names may hold only letters,
// digits and '_', so a blank becomes '_', a sign or mark becomes a word
// ("-$1F" becomes "minusdollar1F"), any other byte its hexadecimal value
// ("xEF"), and no text at all "empty".
inline std::string testNameFrom(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            byte == '_') {
            name += c;
        } else if (byte == ' ') {
            name += '_';
        } else if (byte == '-') {
            name += "minus";
        } else if (byte == '+') {
            name += "plus";
        } else if (byte == '*') {
            name += "times";
        } else if (byte == '$') {
            name += "dollar";
        } else if (byte == ',') {
            name += "comma";
        } else if (byte == '.') {
            name += "dot";
        } else {
            name += 'x';
            name += HEX[byte >> 4];
            name += HEX[byte & 15];
        }
    }
    return name.empty() ? "empty" : name;
}

// Names each case after its printed form, for INSTANTIATE_TEST_SUITE_P.
struct PrintedName {
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return testNameFrom(testing::PrintToString(info.param));
    }
};
