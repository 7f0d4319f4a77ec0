/*
 * Parses a command-line value as an integer or as a number of seconds. The value is accepted only
 * when the whole text parses and lies in range; otherwise usageError ends the process with status
 * 2.
 */
#include "benchmarks/number_option.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

void usageError(std::string_view usage, const std::string& problem) {
    std::cerr << problem << "\nusage: " << usage << '\n';
    std::exit(2);
}

long long wholeNumberOption(std::string_view usage, const std::string& option, const std::string& text, long long lo,
                            long long hi) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // stop != end rejects trailing text such as "5s"; from_chars also takes no leading space or
    // '+', and a value past long long's range comes back as an error.
    if (error != std::errc{} || stop != end || value < lo || value > hi) {
        usageError(usage, option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                              ", not \"" + text + "\"");
    }
    return value;
}

double secondsOption(std::string_view usage, const std::string& option, const std::string& text, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // !(value > 0) also rejects NaN, and the upper bound rejects infinity.
    if (error != std::errc{} || stop != end || !(value > 0) || value > most) {
        usageError(usage, option + " takes a number of seconds above 0 and at most " + std::to_string(most) +
                              ", not \"" + text + "\"");
    }
    return value;
}
