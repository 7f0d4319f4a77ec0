// The token reader over arbitrary bytes, against a plain model of the token
// rules written here from the rules alone. The first byte chooses how many
// bytes each host read hands out (1 to 128), since where the blocks divide
// the text must make no difference; the rest is the text. Every read of the
// channel must give the model's value and error, up to the first error or,
// when there is none, through two more reads after the last token.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "runtime/run_error.h"
#include "runtime/text_channel.h"
#include "test_support/host_file_double.h"

namespace {

struct ModelRead {
    std::int32_t value;
    bool invalid;
};

bool isDecimalDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(unsigned char c) {
    return isDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::string withoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

// The value of a token, or nothing when it is invalid.
std::optional<std::int32_t> modelValue(std::string text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    if (!text.empty() && text[0] == '$') {
        const std::string digits = text.substr(1);
        if (digits.empty()) return std::nullopt;
        for (unsigned char c : digits) {
            if (!isHexDigit(c)) return std::nullopt;
        }
        // At most eight significant digits fit in 32 bits.
        const std::string significant = withoutLeadingZeros(digits);
        if (significant.size() > 8) return std::nullopt;
        const std::uint32_t bits =
            significant.empty() ? 0u : static_cast<std::uint32_t>(std::stoul(significant, nullptr, 16));
        return static_cast<std::int32_t>(negative ? ~bits + 1u : bits);
    }
    if (text.empty()) return std::nullopt;
    for (unsigned char c : text) {
        if (!isDecimalDigit(c)) return std::nullopt;
    }
    // Before the last digit is added, the value must be below 0x10000000;
    // the values before earlier digits are only smaller.
    const std::string head = withoutLeadingZeros(text.substr(0, text.size() - 1));
    if (head.size() > 9) return std::nullopt;
    const long long headValue = head.empty() ? 0 : std::stoll(head);
    if (headValue >= 0x10000000) return std::nullopt;
    const long long magnitude = headValue * 10 + (text.back() - '0');
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// What successive reads give: one entry per token, up to and including the
// first invalid one. Reads after the last entry give 0 without error.
std::vector<ModelRead> modelReads(const std::vector<unsigned char>& text) {
    std::vector<ModelRead> reads;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && text[at] <= 32 && text[at] != 26) ++at;
        if (at == text.size() || text[at] == 26) return reads;
        std::string token;
        while (at < text.size() && text[at] > 32 && token.size() < 32) token += static_cast<char>(text[at++]);
        const std::optional<std::int32_t> value = modelValue(token);
        reads.push_back(ModelRead{value.value_or(0), !value});
        if (!value) return reads;
    }
}

[[noreturn]] void mismatch(std::size_t readIndex, std::int32_t value, unsigned status, const ModelRead& expected) {
    std::fprintf(stderr, "read %zu gave %d with status %u; the model says %d%s\n", readIndex, value, status,
                 expected.value, expected.invalid ? " with 106" : "");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t readLimit = 1 + data[0] % CHANNEL_BUFFER_SIZE;
    installHostFileDouble(
        {.store = FileStore::memory,
         .memory = {.input = std::vector<unsigned char>(data + 1, data + size), .readLimit = readLimit}});
    const std::vector<ModelRead> expected = modelReads(hostFileDouble.memory.input);

    ioStatus = 0;
    bindChannel(inputChannel, "input.txt");
    openForReading(inputChannel);
    if (ioStatus != 0 || inputChannel.mode != ChannelMode::reading) std::abort();

    for (std::size_t i = 0; i < expected.size() + 2; ++i) {
        const ModelRead want = i < expected.size() ? expected[i] : ModelRead{0, false};
        const std::int32_t value = readInteger(inputChannel);
        const unsigned status = ioStatus;
        const unsigned wantStatus = want.invalid ? RunErrorCode::INVALID_NUMERIC_FORMAT : 0;
        if (value != want.value || status != wantStatus) mismatch(i, value, status, want);
        if (want.invalid) break;
    }
    closeChannel(inputChannel);
    if (ioStatus != 0 && ioStatus != RunErrorCode::INVALID_NUMERIC_FORMAT) std::abort();
    return 0;
}
