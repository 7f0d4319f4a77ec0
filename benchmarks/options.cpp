#include "benchmarks/options.h"

#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>

#include "test_support/number_option.h"

namespace {

constexpr std::string_view USAGE =
    "search-benchmark [--problems K] [--repeats R] [--seed S] [--plain-limit SECONDS] [--program-limit SECONDS]";

// A day: any longer is a typing error.
constexpr double MOST_SECONDS = 86400;

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << "usage: " << USAGE << '\n';
            std::exit(0);
        }
        if (i + 1 == argc) usageError(USAGE, option + " needs a value");
        const std::string value = argv[i + 1];
        if (option == "--problems") {
            options.problems = static_cast<int>(wholeNumberOption(USAGE, option, value, 1, 1000));
        } else if (option == "--repeats") {
            options.repeats = static_cast<int>(wholeNumberOption(USAGE, option, value, 1, 1000));
        } else if (option == "--seed") {
            options.seed = static_cast<unsigned long long>(wholeNumberOption(USAGE, option, value, 0LL, LLONG_MAX));
        } else if (option == "--plain-limit") {
            options.plainLimitSeconds = secondsOption(USAGE, option, value, MOST_SECONDS);
        } else if (option == "--program-limit") {
            options.programLimitSeconds = secondsOption(USAGE, option, value, MOST_SECONDS);
        } else {
            usageError(USAGE, "unknown option " + option);
        }
    }
    return options;
}
