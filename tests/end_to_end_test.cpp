// The program as a user sees it: the bytes of "input.txt" in, and the exit
// status, the error line on standard output and the bytes of "output.txt"
// out. The failed check of an error line is compared as a value (a named
// check site), not as text copied from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/run_error.h"
#include "solver/check_sites.h"
#include "test_support/error_line.h"
#include "test_support/problems.h"
#include "test_support/program_run.h"
#include "test_support/test_name.h"

namespace {

using namespace std::string_literals;

// The city count followed by `count` copies of `token`, then `last`.
std::string countAndTokens(const std::string& n, int count, const std::string& token, const std::string& last) {
    std::string text = n;
    for (int i = 0; i < count; ++i) text += " " + token;
    return text + " " + last;
}

struct Case {
    std::string name;
    std::string input;
    // 0 for a normal run, else the run-time error code.
    std::uint16_t code;
    // The failed check; only with an error.
    CheckSite site;
    // "output.txt" after a normal run; after an error it is empty.
    std::string result;
};

Case writes(std::string name, std::string input, std::string result) {
    return Case{std::move(name), std::move(input), 0, CheckSite{0, 0}, std::move(result)};
}

Case fails(std::string name, std::string input, std::uint16_t code, CheckSite site) {
    return Case{std::move(name), std::move(input), code, site, ""};
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::uint16_t INVALID_NUMBER = RunErrorCode::INVALID_NUMERIC_FORMAT;
constexpr std::uint16_t RANGE_CHECK = RunErrorCode::RANGE_CHECK_ERROR;
constexpr std::uint16_t OVERFLOW_ERROR = RunErrorCode::ARITHMETIC_OVERFLOW;

const std::string FOUR_CITIES = inputText(fourCities());

const std::vector<Case> CASES = {
    // Worked examples.
    writes("FourCities", FOUR_CITIES, "35"),
    writes("FourCitiesAnyLayout", "\t4 0  10\t15\r\n20 5 0 9 10 6 13\n\n0 12 8 8 9 0", "35"),
    writes("PruningExample", "3 0 1 100 1 0 1 1 100 0", "3"),
    // 1-3 costs 16384: its subtree is pruned (bound 16385 > 3) before 1-3-2
    // would overflow.
    writes("PruningSkipsAnOverflowingSubtree", "3 0 1 16384 1 0 1 1 16384 0", "3"),

    // Separators: every byte up to 32 except 26.
    writes("NulSeparates", "1"s + '\0' + "5" + '\0', "5"),
    writes("ControlBytesSeparate",
           "\x01\x02\x1b\x1f"
           "1"
           "\x0b\x0c\x19\x1c"
           "5",
           "5"),
    writes("TokensAfterTheLastCostAreNotRead", "1 5 junk $ 12a", "5"),
    writes("EndOfTextBeforeTheFirstToken",
           "\x1a"
           "1 5",
           "32767"),
    writes("EndOfTextRightAfterAToken",
           "1 12\x1a"
           "34",
           "12"),
    writes("NothingIsReadAfterEndOfText",
           "2 0 5\x1a"
           "3 0",
           "32767"),
    writes("ThirtyTwoByteTokenIsWhole", "1 " + std::string(31, '0') + "5", "5"),
    writes("LongerTokenIsCutAfter32Bytes", "2 " + std::string(32, '0') + "7 4 0", "11"),

    // Token syntax, shown through the one cost of a single city.
    writes("PlusSign", "1 +3", "3"),
    writes("LeadingZeros", "1 007", "7"),
    writes("HexUpperCase", "1 $1F", "31"),
    writes("HexLowerCase", "1 $1f", "31"),
    writes("SignedHex", "1 +$1F", "31"),
    writes("NegatedHex", "1 -$10", "-16"),
    writes("HexIsTwosComplement", "1 $FFFFFFFF", "-1"),
    writes("NegatedHexWrapsAround", "1 -$FFFFFFFF", "1"),
    writes("HexSmallestCost", "1 $FFFF8000", "-32768"),
    fails("HexAboveCostRange", "1 $8000", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("LargestDecimalIsAValidToken", "1 2147483647", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("SmallestDecimalIsAValidToken", "1 -2147483648", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("DecimalAboveTheLargest", "1 2147483648", INVALID_NUMBER, Site::COST_IO),
    fails("DecimalBelowTheSmallest", "1 -2147483649", INVALID_NUMBER, Site::COST_IO),
    fails("DecimalOf33Bits", "1 4294967296", INVALID_NUMBER, Site::COST_IO),
    fails("FortyDigitToken", "1 " + std::string(40, '1'), INVALID_NUMBER, Site::COST_IO),
    fails("MinusAlone", "1 -", INVALID_NUMBER, Site::COST_IO),
    fails("PlusAlone", "1 +", INVALID_NUMBER, Site::COST_IO),
    fails("DollarAlone", "1 $", INVALID_NUMBER, Site::COST_IO),
    fails("LetterAfterDigits", "1 12a", INVALID_NUMBER, Site::COST_IO),
    fails("Comma", "1 1,2", INVALID_NUMBER, Site::COST_IO),
    fails("DeleteByteIsNoSeparator",
          "1\x7f"
          " 5",
          INVALID_NUMBER, Site::CITY_COUNT_IO),
    fails("HighByteIsNoSeparator", "1 5\xa0", INVALID_NUMBER, Site::COST_IO),
    fails("ByteOrderMarkGluedToTheCount",
          "\xEF\xBB\xBF"
          "1 5",
          INVALID_NUMBER, Site::CITY_COUNT_IO),
    fails("ByteOrderMarkFollowedByABlank",
          "\xEF\xBB\xBF"
          " 1 5",
          INVALID_NUMBER, Site::CITY_COUNT_IO),
    // What Windows PowerShell 5.1's > writes: a byte-order mark, then each
    // character as two bytes.
    fails("Utf16Text", "\xFF\xFE"s + "1\0 \0"s + "5\0"s, INVALID_NUMBER, Site::CITY_COUNT_IO),
    fails("InvalidCount", "12a 1 2", INVALID_NUMBER, Site::CITY_COUNT_IO),

    // The range of a cost and of the city count.
    writes("SmallestCost", "1 -32768", "-32768"),
    writes("RouteOfCost32767IsNotRecorded", "1 32767", "32767"),
    fails("CostAboveRange", "1 32768", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("CostBelowRange", "1 -32769", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("CostOf40000", "2 0 40000 1 0", RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("CountAboveRange", "40000", RANGE_CHECK, Site::CITY_COUNT_RANGE),
    fails("CountBelowRange", "-32769", RANGE_CHECK, Site::CITY_COUNT_RANGE),
    fails("LargestDecimalCount", "2147483647", RANGE_CHECK, Site::CITY_COUNT_RANGE),
    fails("SmallestDecimalCount", "-2147483648", RANGE_CHECK, Site::CITY_COUNT_RANGE),
    fails("CountAboveTheLargestDecimal", "2147483648", INVALID_NUMBER, Site::CITY_COUNT_IO),
    fails("CountOf33Bits", "4294967296", INVALID_NUMBER, Site::CITY_COUNT_IO),

    // No cities, or fewer than none: no cost is read.
    writes("EmptyFile", "", "32767"),
    writes("OnlySeparators", " \r\n\t\r\n", "32767"),
    writes("NoCities", "0 junk", "32767"),
    fails("MinusOneCity", "-1 junk", OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("MinusOneCityInHex", "$FFFFFFFF", OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("SmallestCountWithoutSubtractOverflow", "-32766", OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("CountWhoseRemainderOverflows", "-32767", OVERFLOW_ERROR, Site::BOUND_REMAINING_SUBTRACT),
    fails("SmallestCount", "-32768", OVERFLOW_ERROR, Site::BOUND_REMAINING_SUBTRACT),

    // One city: the route is its diagonal leg.
    writes("OneCity", "1 5", "5"),
    writes("OneCityWithoutLeg", "1 0", "32767"),
    writes("OneCityMissingCost", "1", "32767"),
    writes("OneCityInNegatedHex", "-$FFFFFFFF 9", "9"),

    // Two cities.
    writes("TwoCities", "2 0 3 4 0", "7"),
    writes("TwoCitiesWithoutWayBack", "2 0 3 0 0", "32767"),
    writes("NegativeClosingLeg", "2 0 3 -4 0", "-1"),
    writes("NegativeInnerLegIsNoLeg", "2 0 -3 4 0", "32767"),
    writes("TwoCitiesOnlyCount", "2", "32767"),
    // The bound 32767 equals bestCost and so does not prune.
    fails("TwoCitiesClosingOverflows", "2 0 32767 32767 0", OVERFLOW_ERROR, Site::CLOSE_ROUTE_ADD),

    // Three cities and the overflows of the search.
    // No nonzero cost: the smallest counts as 32767, and the first bound
    // overflows.
    fails("ThreeCitiesOnlyCount", "3", OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("ThreeCitiesEveryCostZero", inputText(everyLegEqual(3, 0)), OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("FirstBoundOverflows", inputText(everyLegEqual(3, 16384)), OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("FirstRouteOverflowsWhenClosed", inputText(everyLegEqual(3, 16383)), OVERFLOW_ERROR, Site::CLOSE_ROUTE_ADD),
    fails("BoundAddOverflows", "3 0 32767 1 1 0 1 1 1 0", OVERFLOW_ERROR, Site::BOUND_ROUTE_ADD),
    fails("ExtendingARouteOverflows", "3 0 16384 0 0 0 16384 1 0 0", OVERFLOW_ERROR, Site::EXTEND_ROUTE_ADD),
    // A diagonal entry lowers the smallest cost: the first bound fits.
    fails("DiagonalCountsInTheSmallestCost", "3 1 16384 16384 16384 0 16384 16384 16384 0", OVERFLOW_ERROR,
          Site::EXTEND_ROUTE_ADD),
    writes("OnlyRoutesWithNegativeInnerLegs", "3 0 -1 5 5 0 5 5 -1 0", "32767"),
    // The negative diagonal lowers the bound of 1-3 to 3, equal to the best
    // cost, so 1-3-2 is tried and overflows.
    fails("NegativeCostWeakensTheBound", "3 -16381 1 16384 1 0 1 1 16384 0", OVERFLOW_ERROR, Site::EXTEND_ROUTE_ADD),

    // Twenty cities, the most accepted.
    writes("TwentyCityChain", inputText(twentyCityChain()), "20"),
    fails("TwentyCitiesOnlyCount", "20", OVERFLOW_ERROR, Site::BOUND_SCALE_MULTIPLY),
    fails("TwentyCitiesLargestFittingSmallestCost", inputText(everyLegEqual(20, 1724)), OVERFLOW_ERROR,
          Site::CLOSE_ROUTE_ADD),
    fails("TwentyCitiesSmallestCostTooLarge", inputText(everyLegEqual(20, 1725)), OVERFLOW_ERROR,
          Site::BOUND_SCALE_MULTIPLY),
    fails("TwentyCitiesMalformedLastCost", countAndTokens("20", 399, "1", "x"), INVALID_NUMBER, Site::COST_IO),

    // More than twenty: found at the 21st cost of row 1, after reading it.
    fails("TwentyOneCities", countAndTokens("21", 20, "1", "1"), RANGE_CHECK, Site::COST_COLUMN_INDEX),
    fails("TwentyOneCitiesOnlyCount", "21", RANGE_CHECK, Site::COST_COLUMN_INDEX),
    fails("MalformedTokenInColumn21", countAndTokens("21", 20, "1", "x"), RANGE_CHECK, Site::COST_COLUMN_INDEX),
    fails("MalformedTokenInColumn20", countAndTokens("21", 19, "1", "x"), INVALID_NUMBER, Site::COST_IO),
    fails("OutOfRangeTokenInColumn21", countAndTokens("21", 20, "1", "40000"), RANGE_CHECK, Site::COST_VALUE_RANGE),
    fails("LargestCount", "32767", RANGE_CHECK, Site::COST_COLUMN_INDEX),
};

class ProgramOnInput : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramOnInput, EndsAsExpected) {
    const Case& expected = GetParam();
    const ProgramRun run = runOnInput(expected.input);
    EXPECT_EQ(run.status, expected.code);
    EXPECT_EQ(run.standardOutput, errorLine(expected.code, expected.site));
    EXPECT_EQ(run.outputFile, expected.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramOnInput, ::testing::ValuesIn(CASES), PrintedName());

TEST(EndToEnd, ErrorLineHasItsExactForm) {
    const ProgramRun run = runOnInput("2 0 32767 32767 0");
    EXPECT_EQ(run.standardOutput, "Runtime error 215 at 0002:01D2.\r\n");
}

TEST(EndToEnd, MissingInputFileLeavesOutputFileUntouched) {
    const std::string untouched = "earlier result\r\n\0\xff"s;
    for (const bool outputExists : {false, true}) {
        TemporaryFolder folder;
        if (outputExists) folder.writeFile("output.txt", untouched);
        const ProgramRun run = runIn(folder);
        EXPECT_EQ(run.status, RunErrorCode::FILE_NOT_FOUND);
        EXPECT_EQ(run.standardOutput, errorLine(RunErrorCode::FILE_NOT_FOUND, Site::OPEN_INPUT_IO));
        EXPECT_EQ(run.standardOutput, "Runtime error 002 at 0001:0038.\r\n");
        if (outputExists) {
            EXPECT_EQ(run.outputFile, untouched);
        } else {
            EXPECT_EQ(run.outputFile, std::nullopt);
        }
    }
}

TEST(EndToEnd, ExistingOutputFileIsReplaced) {
    struct Run {
        std::string input;
        std::string output;
    };
    for (const Run& expected : {Run{FOUR_CITIES, "35"}, Run{"1 5", "5"}, Run{"1 12a", ""}, Run{"3", ""}}) {
        TemporaryFolder folder;
        folder.writeFile("input.txt", expected.input);
        folder.writeFile("output.txt", "a longer earlier result that must go\n");
        EXPECT_EQ(runIn(folder).outputFile, expected.output) << expected.input;
    }
}

TEST(EndToEnd, EachCheckPrintsItsOwnLocationEveryTime) {
    const std::vector<std::string> failing = {
        "12a",    "1 12a",
        "40000",  "1 40000",
        "3",      inputText(everyLegEqual(3, 16383)),
        "-32768", "3 0 16384 0 0 0 16384 1 0 0",
    };
    std::vector<std::string> lines;
    for (const std::string& input : failing) {
        const ProgramRun first = runOnInput(input);
        const ProgramRun second = runOnInput(input);
        EXPECT_NE(first.standardOutput, "") << input;
        EXPECT_EQ(first.standardOutput, second.standardOutput) << input;
        EXPECT_EQ(first.status, second.status) << input;
        lines.push_back(first.standardOutput);
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "two checks print one location";
}

// Every byte value next to a token: a separator (0..32 except 26) splits,
// byte 26 ends the text, a digit extends the number, anything else makes
// the token invalid.
TEST(EndToEnd, EveryByteNextToAToken) {
    for (int value = 0; value <= 255; ++value) {
        const char byte = static_cast<char>(value);
        const bool separates = value <= 32 && value != 26;
        const bool isDigit = value >= '0' && value <= '9';
        SCOPED_TRACE("byte " + std::to_string(value));

        // Between the count and the cost.
        const ProgramRun between = runOnInput("1"s + byte + "5");
        if (separates) {
            EXPECT_EQ(between.status, 0);
            EXPECT_EQ(between.outputFile, "5");
        } else if (value == 26) {
            EXPECT_EQ(between.status, 0);
            EXPECT_EQ(between.outputFile, "32767");
        } else if (isDigit) {
            EXPECT_EQ(between.status, RANGE_CHECK);
            EXPECT_EQ(between.standardOutput, errorLine(RANGE_CHECK, Site::COST_COLUMN_INDEX));
        } else {
            EXPECT_EQ(between.status, INVALID_NUMBER);
            EXPECT_EQ(between.standardOutput, errorLine(INVALID_NUMBER, Site::CITY_COUNT_IO));
        }

        // After the cost.
        const ProgramRun after = runOnInput("1 5"s + byte);
        if (value <= 32) {
            EXPECT_EQ(after.outputFile, "5");
        } else if (isDigit) {
            EXPECT_EQ(after.outputFile, "5"s + byte);
        } else {
            EXPECT_EQ(after.status, INVALID_NUMBER);
            EXPECT_EQ(after.standardOutput, errorLine(INVALID_NUMBER, Site::COST_IO));
            EXPECT_EQ(after.outputFile, "");
        }
    }
}

// What any run must look like: one of the program's codes, never a signal;
// the result alone after a normal run; otherwise the error line of a known
// check and an empty "output.txt".
void expectWellFormedEnd(const std::string& input) {
    const ProgramRun run = runOnInput(input);
    if (run.status == 0) {
        EXPECT_EQ(run.standardOutput, "");
        ASSERT_TRUE(run.outputFile.has_value());
        const std::string& text = *run.outputFile;
        const std::size_t digits = text.starts_with('-') ? 1 : 0;
        EXPECT_TRUE(text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos)
            << "output.txt: " << text;
        return;
    }
    EXPECT_TRUE(run.status == INVALID_NUMBER || run.status == RANGE_CHECK || run.status == OVERFLOW_ERROR)
        << "status " << run.status;
    const auto code = static_cast<std::uint16_t>(run.status);
    EXPECT_TRUE(std::any_of(ALL_CHECK_SITES.begin(), ALL_CHECK_SITES.end(),
                            [&](CheckSite site) { return run.standardOutput == errorLine(code, site); }))
        << "standard output: " << run.standardOutput;
    EXPECT_EQ(run.outputFile, "");
}

std::string printable(const std::string& bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        if (byte >= 33 && byte < 127) {
            text += static_cast<char>(byte);
        } else {
            text += "\\x" + std::string(1, "0123456789abcdef"[byte >> 4]) + "0123456789abcdef"[byte & 15];
        }
    }
    return text;
}

TEST(EndToEnd, RandomBytesEndWell) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byteValue(0, 255);
    std::uniform_int_distribution<int> length(0, 200);
    for (int run = 0; run < 150; ++run) {
        std::string input;
        for (int i = length(random); i > 0; --i) input += static_cast<char>(byteValue(random));
        SCOPED_TRACE(printable(input));
        expectWellFormedEnd(input);
    }
}

// Random problems of a few cities written with every kind of token, valid
// and not, so that runs end in results as well as in each error.
TEST(EndToEnd, RandomTokenSoupEndsWell) {
    static const std::vector<std::string> PIECES = {
        "0",
        "1",
        "2",
        "7",
        "-3",
        "+5",
        "007",
        "$1F",
        "-$10",
        "$FFFFFFFF",
        "16384",
        "32767",
        "-32768",
        "32768",
        "2147483648",
        "12a",
        "1,2",
        "-",
        "$",
        "\xEF\xBB\xBF"
        "1",
        std::string(40, '9'),
        " ",
        "\t",
        "\r\n",
        "\x1a",
        "\x7f",
        "\x80",
        "\xff",
        std::string(1, '\0'),
    };
    std::mt19937 random(1212);
    std::uniform_int_distribution<int> cityCount(-2, 8);
    std::uniform_int_distribution<std::size_t> piece(0, PIECES.size() - 1);
    std::uniform_int_distribution<int> separator(0, 4);
    std::uniform_int_distribution<int> length(0, 80);
    for (int run = 0; run < 150; ++run) {
        std::string input = std::to_string(cityCount(random));
        for (int i = length(random); i > 0; --i) {
            input += separator(random) == 0 ? "" : " ";
            input += PIECES[piece(random)];
        }
        SCOPED_TRACE(printable(input));
        expectWellFormedEnd(input);
    }
}

}  // namespace
