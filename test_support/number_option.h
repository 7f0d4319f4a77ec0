// Reading an option's value on the command line of the differential check
// and the benchmark tools: a number in a range, or a usage message and
// status 2.
#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

// Prints `problem` and `usage` to standard error and ends with status 2.
[[noreturn]] void usageError(std::string_view usage, const std::string& problem);

// `text` as a whole number in lo..hi; anything else is a usage error.
template <std::integral Number>
Number wholeNumberOption(std::string_view usage, const std::string& option, const std::string& text, Number lo,
                         Number hi) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value < lo || value > hi) {
        usageError(usage, option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                              ", not \"" + text + "\"");
    }
    return value;
}

// `text` as a number of seconds above 0 and at most `most`.
double secondsOption(std::string_view usage, const std::string& option, const std::string& text, double most);
