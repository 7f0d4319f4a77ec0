// Reading an option's value on the command line of the benchmark tools:
// a number in a range, or a usage message and status 2.
#pragma once

#include <string>
#include <string_view>

// Prints `problem` and `usage` to standard error and ends with status 2.
[[noreturn]] void usageError(std::string_view usage, const std::string& problem);

// `text` as a whole number in lo..hi; anything else is a usage error.
long long wholeNumberOption(std::string_view usage, const std::string& option, const std::string& text, long long lo,
                            long long hi);
// `text` as a number of seconds above 0 and at most `most`.
double secondsOption(std::string_view usage, const std::string& option, const std::string& text, double most);
