// Text channels: buffered byte streams over a file, read as integer tokens
// or written as decimal text. A channel never ends the run: every failure
// is recorded in ioStatus for the caller's checkIo.
//
//  - Reading skips bytes 0..32 except byte 26, which ends the text for good
//    (it is never consumed, so every later read returns 0 as well). A token
//    is the following run of bytes above 32, at most 32 of them; see
//    runtime/token.h for what makes it valid. A read with no token returns 0
//    without error.
//  - Writing collects bytes in a 128-byte buffer, written to the file when
//    it fills and when the channel closes.
//  - Codes: the host's (runtime/host_errors.h), 101 short write, 103 close
//    of a closed channel, 104 read from a channel not open for reading, 105
//    write to a channel not open for writing, 106 invalid number.
//  - While a failure is pending, reads and writes do nothing; opens and
//    closes still run, and a failure of theirs replaces the pending code.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int CHANNEL_NAME_MAX_LENGTH = 79;
inline constexpr int CHANNEL_BUFFER_SIZE = 128;

enum class ChannelMode : std::uint8_t { closed, reading, writing };

struct TextChannel {
    // Empty for the console: standard input when reading, standard output
    // when writing.
    std::array<char, CHANNEL_NAME_MAX_LENGTH + 1> name;
    ChannelMode mode;
    int handle;
    std::array<unsigned char, CHANNEL_BUFFER_SIZE> buffer;
    int position;  // next byte to read
    int end;       // bytes held
};

extern TextChannel inputChannel;
extern TextChannel outputChannel;

// Stores the name (its first 79 characters) and marks the channel closed
// with an empty buffer. Touches no file and closes nothing.
void bindChannel(TextChannel& channel, const char* name);

void openForReading(TextChannel& channel);
// Creates the file, emptying it when it exists.
void openForWriting(TextChannel& channel);
// Writes out the buffer (once: it counts as empty even after a failed
// write), then closes the file; the console's handles stay open.
void closeChannel(TextChannel& channel);

std::int32_t readInteger(TextChannel& channel);
// Writes the decimal text of `value`, after (width - length) blanks when
// width exceeds its length.
void writeInteger(TextChannel& channel, std::int32_t value, std::int16_t width);
