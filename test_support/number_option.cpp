/*
 * Parses a seconds value with std::from_chars; text it cannot read whole, or a value outside the
 * range, goes to usageError, which prints the message and usage and exits with status 2.
 */
#include "test_support/number_option.h"

#include <cstdlib>
#include <iostream>

void usageError(std::string_view usage, const std::string& problem) {
    std::cerr << problem << "\nusage: " << usage << '\n';
    std::exit(2);
}

double secondsOption(std::string_view usage, const std::string& option, const std::string& text, double most) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Written as !(value > 0) so that a NaN read from the text fails the test as well.
    if (error != std::errc{} || stop != end || !(value > 0) || value > most) {
        usageError(usage, option + " takes a number of seconds above 0 and at most " + std::to_string(most) +
                              ", not \"" + text + "\"");
    }
    return value;
}
