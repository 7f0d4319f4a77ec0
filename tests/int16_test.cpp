// The limits of checked 16-bit arithmetic and of the index check. The run's
// end is trapped, so each failing operation can be observed in-process with
// its code and check site.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "runtime/index_check.h"
#include "runtime/int16.h"
#include "runtime/run_error.h"
#include "test_support/run_end_trap.h"
#include "test_support/test_name.h"

namespace {

constexpr CheckSite SITE{0x0ABC, 0x1234};

// The 16-bit limits are checked at compile time, and converting each limit back through
// int16FromChecked must give the same value unchanged.
static_assert(INT16_LOWEST == -32768 && INT16_HIGHEST == 32767);
static_assert(int16FromChecked(INT16_LOWEST) == Int16{-32768} && int16FromChecked(INT16_HIGHEST) == Int16{32767});

// What an operation did: its value, or the end of the run it caused.
struct Outcome {
    std::optional<std::int32_t> value;
    std::optional<RunEnd> end;
};

template <typename Operation>
Outcome observe(Operation operation) {
    Outcome outcome;
    // The operation runs before its result is assigned, so a run that ends inside the operation
    // leaves value empty and end set.
    outcome.end = runUntilEnd([&] { outcome.value = operation(); });
    return outcome;
}

void expectRunError(const Outcome& outcome, std::uint16_t code) {
    // ASSERT returns early, so the dereferences of end below happen only when the run ended; the
    // message shows any value the operation produced instead.
    ASSERT_TRUE(outcome.end.has_value()) << "went on with " << outcome.value.value_or(0);
    EXPECT_EQ(outcome.end->code, code);
    EXPECT_TRUE(outcome.end->isError);
    // Every operation is given SITE, so the ended run must report exactly that site.
    EXPECT_EQ(outcome.end->site, SITE);
}

enum class Operation { add, subtract, multiply };

struct ArithmeticCase {
    Operation operation;
    std::int16_t a;
    std::int16_t b;
    // The exact result, or nothing when it leaves -32768..32767.
    std::optional<std::int16_t> result;
};

void PrintTo(const ArithmeticCase& c, std::ostream* out) {
    // Indexed by the enumerator's position in Operation, so the two lists must stay in the same
    // order.
    static constexpr const char* SYMBOL[] = {" + ", " - ", " * "};
    *out << c.a << SYMBOL[static_cast<int>(c.operation)] << c.b;
}

// Each pair of cases sits on one side of a limit. For example, 181 * 181 = 32761 fits, while 182 *
// 181 = 32942 passes 32767. Likewise, -2 * 16384 = -32768 fits exactly, while -1 * -32768 = 32768
// does not.
const ArithmeticCase ARITHMETIC[] = {
    {Operation::add, 32767, 1, std::nullopt},
    {Operation::add, 32766, 1, 32767},
    {Operation::add, -32768, -1, std::nullopt},
    {Operation::add, -32767, -1, -32768},
    {Operation::add, 32767, -32768, -1},
    {Operation::add, 16384, 16384, std::nullopt},
    {Operation::add, 16383, 16384, 32767},
    {Operation::subtract, -32768, 1, std::nullopt},
    {Operation::subtract, -32767, 1, -32768},
    {Operation::subtract, 0, -32768, std::nullopt},
    {Operation::subtract, -1, -32768, 32767},
    {Operation::subtract, 32767, -1, std::nullopt},
    {Operation::multiply, 200, 200, std::nullopt},
    {Operation::multiply, 181, 181, 32761},
    {Operation::multiply, 182, 181, std::nullopt},
    {Operation::multiply, 2, 16384, std::nullopt},
    {Operation::multiply, 2, 16383, 32766},
    {Operation::multiply, -2, 16384, -32768},
    {Operation::multiply, -2, 32767, std::nullopt},
    {Operation::multiply, -1, -32768, std::nullopt},
    {Operation::multiply, -32768, 1, -32768},
    {Operation::multiply, 19, 1724, 32756},
    {Operation::multiply, 19, 1725, std::nullopt},
};

class CheckedArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(CheckedArithmetic, GivesTheExactResultOrError215) {
    const ArithmeticCase& c = GetParam();
    const Outcome outcome = observe([&] {
        const Int16 a{c.a};
        const Int16 b{c.b};
        switch (c.operation) {
            // The result is widened to 32 bits so that it fits Outcome's value field.
            case Operation::add: return std::int32_t{add(a, b, SITE).value};
            case Operation::subtract: return std::int32_t{subtract(a, b, SITE).value};
            case Operation::multiply: return std::int32_t{multiply(a, b, SITE).value};
        }
        // Reached only for a value outside the three enumerators; it keeps every path of the
        // lambda returning.
        return std::int32_t{0};
    });
    if (c.result) {
        EXPECT_EQ(outcome.value, std::int32_t{*c.result});
        // A result that fits must also leave the run going.
        EXPECT_FALSE(outcome.end.has_value());
    } else {
        expectRunError(outcome, RunErrorCode::ARITHMETIC_OVERFLOW);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, CheckedArithmetic, ::testing::ValuesIn(ARITHMETIC), PrintedName());

struct IndexCase {
    std::int32_t value;
    std::int32_t lo;
    std::int32_t hi;
    bool passes;
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.value << " in " << c.lo << " to " << c.hi;
}

// Both bounds are inclusive: 1 and 20 pass, while 0 and 21 fail. Values beyond the 16-bit range,
// up to INT32_MIN and INT32_MAX, show that the check takes full 32-bit values.
const IndexCase INDEXES[] = {
    {0, 1, 20, false},
    {1, 1, 20, true},
    {20, 1, 20, true},
    {21, 1, 20, false},
    {-32768, 1, 20, false},
    {INT32_MIN, 1, 20, false},
    {-32769, INT16_LOWEST, INT16_HIGHEST, false},
    {-32768, INT16_LOWEST, INT16_HIGHEST, true},
    {32767, INT16_LOWEST, INT16_HIGHEST, true},
    {32768, INT16_LOWEST, INT16_HIGHEST, false},
    {INT32_MAX, INT16_LOWEST, INT16_HIGHEST, false},
};

class IndexCheck : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexCheck, PassesInsideTheRangeElseError201) {
    const IndexCase& c = GetParam();
    const Outcome outcome = observe([&] {
        checkIndex(c.value, c.lo, c.hi, SITE);
        // Returned only when checkIndex let the run go on, so a passing case yields its own value.
        return c.value;
    });
    if (c.passes) {
        EXPECT_EQ(outcome.value, c.value);
    } else {
        expectRunError(outcome, RunErrorCode::RANGE_CHECK_ERROR);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, IndexCheck, ::testing::ValuesIn(INDEXES), PrintedName());

TEST(CheckIo, EndsTheRunOnlyWithAPendingFailure) {
    // ioStatus is global state shared with every test, so it is cleared before the first call and
    // again at the end.
    ioStatus = 0;
    EXPECT_EQ(observe([] {
                  checkIo(SITE);
                  return 0;
              }).value,
              0);
    // A nonzero pending status makes checkIo end the run with that same code.
    ioStatus = RunErrorCode::INVALID_NUMERIC_FORMAT;
    expectRunError(observe([] {
                       checkIo(SITE);
                       return 0;
                   }),
                   RunErrorCode::INVALID_NUMERIC_FORMAT);
    ioStatus = 0;
}

TEST(ErrorLine, HasThreeDigitsAndUpperCaseHexadecimal) {
    struct LineCase {
        std::uint16_t code;
        CheckSite site;
        const char* text;
    };
    // Codes are printed in exactly three digits. Short codes gain leading zeros, so 2 becomes 002
    // and 65 becomes 065, and longer codes keep only their last three digits, so 1234 becomes 234
    // and 65535 becomes 535. Each half of the site is four uppercase hexadecimal digits, and the
    // line ends with a period and CR LF.
    for (const LineCase& c : {
             LineCase{2, {0x0001, 0x0038}, "Runtime error 002 at 0001:0038.\r\n"},
             LineCase{215, {0x0002, 0x01D2}, "Runtime error 215 at 0002:01D2.\r\n"},
             LineCase{106, {0xABCD, 0xEF09}, "Runtime error 106 at ABCD:EF09.\r\n"},
             LineCase{65, {0xFFFF, 0x0000}, "Runtime error 065 at FFFF:0000.\r\n"},
             LineCase{1234, {0x0001, 0x0002}, "Runtime error 234 at 0001:0002.\r\n"},
             LineCase{65535, {0xFFFF, 0xFFFF}, "Runtime error 535 at FFFF:FFFF.\r\n"},
         }) {
        const ErrorLine line = formatErrorLine(c.code, c.site);
        // The string is built from the pointer and the length, so only length characters of text
        // are compared.
        EXPECT_EQ(std::string(line.text, static_cast<std::size_t>(line.length)), c.text);
    }
}

}  // namespace
