// Text channels over real files: the tokens a read gives, the text a write
// leaves in the file and when, and the codes a misused channel records.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/run_error.h"
#include "runtime/text_channel.h"
#include "test_support/program_run.h"
#include "test_support/test_name.h"

namespace {

using namespace std::string_literals;

// Each test works in a fresh folder of its own, as its current directory,
// with no I/O failure pending.
class TextChannelTest : public ::testing::Test {
protected:
    // ioStatus is shared state that each channel call reads and sets, so it is cleared here;
    // otherwise a code left by one test would make the next test's reads and writes do nothing.
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        ioStatus = 0;
    }

    // The earlier directory is restored before the members are destroyed, so the process no longer
    // stands inside the folder when the folder goes.
    void TearDown() override {
        std::filesystem::current_path(previousDirectory_);
        ioStatus = 0;
    }

    // A channel open for reading a file that holds `bytes`.
    TextChannel reading(const std::string& bytes) {
        // Each call rewrites in.txt, so a test can open only one input of its own at a time.
        folder_.writeFile("in.txt", bytes);
        TextChannel channel{};
        bindChannel(channel, "in.txt");
        openForReading(channel);
        EXPECT_EQ(ioStatus, 0);
        return channel;
    }

    // A channel open for writing the file "out.txt".
    TextChannel writing() {
        TextChannel channel{};
        bindChannel(channel, "out.txt");
        openForWriting(channel);
        EXPECT_EQ(ioStatus, 0);
        return channel;
    }

    // A missing file gives "(absent)" rather than "", so a file that was never created cannot pass
    // for one that is empty.
    std::string written() const { return folder_.readFile("out.txt").value_or("(absent)"); }

private:
    TemporaryFolder folder_;
    std::filesystem::path previousDirectory_;
};

struct ReadCase {
    const char* name;
    std::string bytes;
    // What successive reads return.
    std::vector<std::int32_t> values;
    // ioStatus after them.
    std::uint16_t status;
};

// A token ends at 32 bytes. With 31 zeros and then "12", the first 32 bytes are "0…01", which
// reads as 1, and "2" starts the next token. The 128-byte blocks show in the boundary cases: 125
// blanks put "12345" across bytes 125 to 129. The byte \x1a ends the text, so every later read
// gives 0. Forty nines fill a 32-byte token that overflows.
const std::vector<ReadCase> READS = {
    {"SignedTokenBetweenBlanksAndLineEnd", "  -7\r\n", {-7, 0, 0}, 0},
    {"EmptyInputReadsZeroAgainAndAgain", "", {0, 0, 0}, 0},
    {"OnlySeparatorsReadZero", " \r\n\t\r\n", {0, 0}, 0},
    {"TokenSyntax", "+3 007 $1F $1f -$10 $FFFFFFFF -$FFFFFFFF", {3, 7, 31, 31, -16, -1, 1, 0}, 0},
    {"ControlBytesAndNulSeparate",
     "1"s + '\0' +
         "2\x01\x1f"
         "3\x19\x1b"
         "4",
     {1, 2, 3, 4, 0},
     0},
    {"ThirtyTwoZerosThenTwelve", std::string(32, '0') + "12", {0, 12, 0}, 0},
    {"ThirtyThirdByteStartsTheNextToken", std::string(31, '0') + "12", {1, 2, 0}, 0},
    {"TokenAcrossTheBlockBoundary", std::string(125, ' ') + "12345 6", {12345, 6, 0}, 0},
    {"TokenAtTheStartOfTheSecondBlock", std::string(128, '\n') + "-9", {-9, 0}, 0},
    {"SeparatorsOverSeveralBlocks", "1" + std::string(300, '\t') + "2", {1, 2, 0}, 0},
    {"EndOfTextBeforeAToken",
     "\x1a"
     "5 6",
     {0, 0, 0},
     0},
    {"EndOfTextRightAfterAToken",
     "12\x1a"
     "34 5",
     {12, 0, 0},
     0},
    {"FortyDigitToken", std::string(40, '9'), {0}, RunErrorCode::INVALID_NUMERIC_FORMAT},
    {"MinusAlone", "- 5", {0, 0}, RunErrorCode::INVALID_NUMERIC_FORMAT},
    {"LetterInToken", "12a 5", {0, 0}, RunErrorCode::INVALID_NUMERIC_FORMAT},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "1",
     {0},
     RunErrorCode::INVALID_NUMERIC_FORMAT},
    {"ValidTokensBeforeAnInvalidOne", "4 5 1,2 6", {4, 5, 0, 0}, RunErrorCode::INVALID_NUMERIC_FORMAT},
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadInteger : public TextChannelTest, public ::testing::WithParamInterface<ReadCase> {};

// Exactly as many reads as values are made, so each trailing 0 in a case shows what a read past
// the last token returns.
TEST_P(ReadInteger, ReadsTheTokensInTurn) {
    const ReadCase& c = GetParam();
    TextChannel channel = reading(c.bytes);
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < c.values.size(); ++i) values.push_back(readInteger(channel));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(ioStatus, c.status);
    closeChannel(channel);
}

// Each case is named by its name field through the PrintTo above.
INSTANTIATE_TEST_SUITE_P(Tokens, ReadInteger, ::testing::ValuesIn(READS), PrintedName());

TEST_F(TextChannelTest, ByteEndingATokenIsLeftUnread) {
    TextChannel channel = reading("  -7\r\n8");
    EXPECT_EQ(readInteger(channel), -7);
    // The position indexes the buffer, and the byte at it must be the '\r' that stopped "-7", not
    // a byte after it.
    ASSERT_LT(channel.position, channel.end);
    EXPECT_EQ(channel.buffer[static_cast<std::size_t>(channel.position)], '\r');
    EXPECT_EQ(readInteger(channel), 8);
    closeChannel(channel);
}

TEST_F(TextChannelTest, ReadsNothingWhileAFailureIsPending) {
    TextChannel channel = reading("5 6");
    ioStatus = RunErrorCode::INVALID_NUMERIC_FORMAT;
    // The pending code makes the read return 0 without consuming anything, so after the code is
    // cleared the first token, 5, still comes.
    EXPECT_EQ(readInteger(channel), 0);
    EXPECT_EQ(ioStatus, RunErrorCode::INVALID_NUMERIC_FORMAT);
    ioStatus = 0;
    EXPECT_EQ(readInteger(channel), 5);
    closeChannel(channel);
}

struct WriteCase {
    std::int32_t value;
    std::int16_t width;
    std::string text;
};

// Blanks are added on the left only up to the width. A width shorter than the text, or a negative
// one, adds none. For example, -12 at width 4 is three characters plus one blank.
TEST_F(TextChannelTest, WritesDecimalTextAfterBlanksToTheWidth) {
    const WriteCase writes[] = {
        {35, 0, "35"},
        {-5, 0, "-5"},
        {5, 6, "     5"},
        {0, 0, "0"},
        {-12, 4, " -12"},
        {12345, 3, "12345"},
        {-12, -4, "-12"},
        {INT32_MIN, 0, "-2147483648"},
        {INT32_MAX, 11, " 2147483647"},
        {7, 300, std::string(299, ' ') + "7"},
    };
    for (const WriteCase& c : writes) {
        TextChannel channel = writing();
        writeInteger(channel, c.value, c.width);
        closeChannel(channel);
        EXPECT_EQ(ioStatus, 0);
        EXPECT_EQ(written(), c.text) << c.value << " width " << c.width;
    }
}

// Nothing reaches the file until the 128-byte buffer fills. "35-5" takes 4 bytes, and the 126
// blanks and "1" of the width-127 field overflow it by 3 bytes, so those 3 reach the file only
// when the channel closes.
TEST_F(TextChannelTest, WritesTheBufferWhenItFillsAndWhenTheChannelCloses) {
    TextChannel channel = writing();
    writeInteger(channel, 35, 0);
    writeInteger(channel, -5, 0);
    EXPECT_EQ(written(), "");
    writeInteger(channel, 1, 127);  // fills the 128 bytes with its 124th
    EXPECT_EQ(written(), "35-5" + std::string(124, ' '));
    closeChannel(channel);
    EXPECT_EQ(ioStatus, 0);
    EXPECT_EQ(written(), "35-5" + std::string(126, ' ') + "1");
}

TEST_F(TextChannelTest, WritesNothingWhileAFailureIsPending) {
    TextChannel channel = writing();
    writeInteger(channel, 1, 0);
    ioStatus = RunErrorCode::INVALID_NUMERIC_FORMAT;
    // The pending code makes this write a no-op, so "2" never reaches the buffer.
    writeInteger(channel, 2, 0);
    ioStatus = 0;
    writeInteger(channel, 3, 0);
    closeChannel(channel);
    EXPECT_EQ(written(), "13");
}

TEST_F(TextChannelTest, OpeningForWritingEmptiesTheFile) {
    TextChannel channel = writing();
    writeInteger(channel, 123456, 0);
    closeChannel(channel);
    // The second open starts from an empty file even before anything is written, not from the six
    // digits left by the first run.
    channel = writing();
    EXPECT_EQ(written(), "");
    writeInteger(channel, 7, 0);
    closeChannel(channel);
    EXPECT_EQ(written(), "7");
}

TEST_F(TextChannelTest, MisusedChannelsRecordTheirCodes) {
    TextChannel neverOpened{};
    bindChannel(neverOpened, "in.txt");
    closeChannel(neverOpened);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN);

    ioStatus = 0;
    TextChannel output = writing();
    closeChannel(output);
    EXPECT_EQ(ioStatus, 0);
    closeChannel(output);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN);

    ioStatus = 0;
    EXPECT_EQ(readInteger(neverOpened), 0);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN_FOR_INPUT);

    ioStatus = 0;
    output = writing();
    // An output channel is refused for reading, with a code distinct from the one for a channel
    // never opened.
    EXPECT_EQ(readInteger(output), 0);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN_FOR_INPUT);

    ioStatus = 0;
    writeInteger(neverOpened, 5, 0);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN_FOR_OUTPUT);

    ioStatus = 0;
    TextChannel input = reading("5");
    writeInteger(input, 5, 0);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_OPEN_FOR_OUTPUT);

    ioStatus = 0;
    closeChannel(input);
    closeChannel(output);
    EXPECT_EQ(ioStatus, 0);
    EXPECT_EQ(written(), "");
}

TEST_F(TextChannelTest, OpeningAMissingFileRecordsCode2AndLeavesTheChannelClosed) {
    TextChannel channel{};
    bindChannel(channel, "missing.txt");
    openForReading(channel);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_FOUND);
    // After a failed open the channel stays closed, so later calls on it record the not-open
    // codes.
    EXPECT_EQ(channel.mode, ChannelMode::closed);
}

}  // namespace
