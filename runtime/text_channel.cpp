#include "runtime/text_channel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>

#include "runtime/break_request.h"
#include "runtime/host_errors.h"
#include "runtime/host_files.h"
#include "runtime/run_error_codes.h"
#include "runtime/token.h"

TextChannel inputChannel;
TextChannel outputChannel;

namespace {

constexpr unsigned char END_OF_TEXT = 26;

bool isConsole(const TextChannel& channel) {
    return channel.name[0] == '\0';
}

// Every host call is a point where a break request is acted on: before the
// call, and after it when the request arrived meanwhile (on POSIX, a
// blocking call that the request interrupts returns EINTR).
template <typename Call>
HostResult callHost(Call call) {
    actOnBreakRequest();
    const HostResult result = call();
    actOnBreakRequest();
    return result;
}

void recordFailure(int hostError, HostOperation operation) {
    ioStatus = runErrorCodeFor(hostError, operation);
}

// Writes out the buffer. It counts as empty before the host is asked, so
// that no byte is ever written twice, whatever happens to the call.
void writeBuffer(TextChannel& channel) {
    const int count = channel.end;
    channel.end = 0;
    if (count == 0) return;
    const HostResult result = callHost(
        [&] { return hostFiles.write(channel.handle, channel.buffer.data(), static_cast<std::size_t>(count)); });
    if (result.error != 0) {
        recordFailure(result.error, HostOperation::write);
    } else if (result.value < count) {
        ioStatus = RunErrorCode::DISK_WRITE_ERROR;
    }
}

// Reads the next block; false at the end of the file or on a failure,
// which is recorded.
bool readBuffer(TextChannel& channel) {
    channel.position = 0;
    channel.end = 0;
    const HostResult result =
        callHost([&] { return hostFiles.read(channel.handle, channel.buffer.data(), channel.buffer.size()); });
    if (result.error != 0) {
        recordFailure(result.error, HostOperation::read);
        return false;
    }
    channel.end = result.value;
    return result.value > 0;
}

// The next unread byte, reading a block when the buffer is exhausted; none
// at the end of the file or after a failed read.
bool peekByte(TextChannel& channel, unsigned char& byte) {
    if (channel.position == channel.end && !readBuffer(channel)) return false;
    byte = channel.buffer[static_cast<std::size_t>(channel.position)];
    return true;
}

void putByte(TextChannel& channel, unsigned char byte) {
    channel.buffer[static_cast<std::size_t>(channel.end++)] = byte;
    if (channel.end == CHANNEL_BUFFER_SIZE) writeBuffer(channel);
}

template <typename Open>
void openChannel(TextChannel& channel, ChannelMode mode, int consoleHandle, HostOperation operation, Open open) {
    if (channel.mode != ChannelMode::closed) closeChannel(channel);
    channel.position = 0;
    channel.end = 0;
    if (isConsole(channel)) {
        channel.handle = consoleHandle;
        channel.mode = mode;
        return;
    }
    const HostResult result = callHost([&] { return open(channel.name.data()); });
    if (result.error != 0) {
        recordFailure(result.error, operation);
        return;
    }
    channel.handle = result.value;
    channel.mode = mode;
}

}  // namespace

void bindChannel(TextChannel& channel, const char* name) {
    const std::size_t length = std::min<std::size_t>(std::strlen(name), CHANNEL_NAME_MAX_LENGTH);
    std::memcpy(channel.name.data(), name, length);
    channel.name[length] = '\0';
    channel.mode = ChannelMode::closed;
    channel.position = 0;
    channel.end = 0;
}

void openForReading(TextChannel& channel) {
    openChannel(channel, ChannelMode::reading, CONSOLE_INPUT_HANDLE, HostOperation::openForReading,
                [](const char* name) { return hostFiles.openForReading(name); });
}

void openForWriting(TextChannel& channel) {
    openChannel(channel, ChannelMode::writing, CONSOLE_OUTPUT_HANDLE, HostOperation::create,
                [](const char* name) { return hostFiles.create(name); });
}

void closeChannel(TextChannel& channel) {
    const ChannelMode mode = channel.mode;
    if (mode == ChannelMode::closed) {
        ioStatus = RunErrorCode::FILE_NOT_OPEN;
        return;
    }
    // Closed before the host is asked, so that an end of the run inside
    // this close does not close the file a second time.
    channel.mode = ChannelMode::closed;
    if (mode == ChannelMode::writing) writeBuffer(channel);
    if (isConsole(channel)) return;
    const HostResult result = callHost([&] { return hostFiles.close(channel.handle); });
    if (result.error != 0) recordFailure(result.error, HostOperation::close);
}

std::int32_t readInteger(TextChannel& channel) {
    if (ioStatus != 0) return 0;
    if (channel.mode != ChannelMode::reading) {
        ioStatus = RunErrorCode::FILE_NOT_OPEN_FOR_INPUT;
        return 0;
    }
    unsigned char byte = 0;
    for (;;) {
        if (!peekByte(channel, byte) || byte == END_OF_TEXT) return 0;
        if (byte > ' ') break;
        ++channel.position;
    }
    std::array<unsigned char, TOKEN_MAX_LENGTH> token;
    int length = 0;
    while (length < TOKEN_MAX_LENGTH && peekByte(channel, byte) && byte > ' ') {
        token[static_cast<std::size_t>(length++)] = byte;
        ++channel.position;
    }
    const auto value = convertToken(std::span(token.data(), static_cast<std::size_t>(length)));
    if (!value) {
        ioStatus = RunErrorCode::INVALID_NUMERIC_FORMAT;
        return 0;
    }
    return *value;
}

void writeInteger(TextChannel& channel, std::int32_t value, std::int16_t width) {
    if (ioStatus != 0) return;
    if (channel.mode != ChannelMode::writing) {
        ioStatus = RunErrorCode::FILE_NOT_OPEN_FOR_OUTPUT;
        return;
    }
    char text[16];
    const int length = static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
    for (int blanks = width - length; blanks > 0; --blanks) putByte(channel, ' ');
    for (int i = 0; i < length; ++i) putByte(channel, static_cast<unsigned char>(text[i]));
}
