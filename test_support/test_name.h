// Readable, stable names for the cases of parameterised tests. GoogleTest
// names a case by its index unless told otherwise, and prints a parameter
// without a printer (PrintTo) as a dump of its bytes, addresses included;
// so every parameter type has a PrintTo that says what the case is, and
// every suite names its cases after that text.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

// A parameter name made from readable text. Names may hold only letters,
// digits and '_', so a blank becomes '_', a sign or mark becomes a word
// ("-$1F" becomes "minusdollar1F"), any other byte its hexadecimal value
// ("xEF"), and no text at all "empty".
inline std::string testNameFrom(std::string_view text) {
    static constexpr std::pair<char, std::string_view> WORDS[] = {
        {' ', "_"}, {'-', "minus"}, {'+', "plus"}, {'*', "times"}, {'$', "dollar"}, {',', "comma"}, {'.', "dot"},
    };
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const auto word = std::find_if(std::begin(WORDS), std::end(WORDS), [c](const auto& w) { return w.first == c; });
        if (std::isalnum(byte) != 0 || c == '_') {
            name += c;
        } else if (word != std::end(WORDS)) {
            name += word->second;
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
