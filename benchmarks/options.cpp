/*
 * Turns the benchmark's argv into Options by walking it as option and value pairs; --skip-real and
 * --help are the only options that take no value. Number values go through wholeNumberOption and
 * secondsOption, whose failures end the run with status 2. --only names are split on commas and
 * accumulated, while every other option overwrites its field, so the last occurrence wins. The
 * Options methods then answer which rows a run covers, by substring match on row names.
 */
#include "benchmarks/options.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "test_support/number_option.h"

namespace {

constexpr std::string_view USAGE =
    "search-benchmark [--problems K] [--repeats R] [--seed S] [--plain-limit SECONDS] [--program-limit SECONDS]\n"
    "                        [--only NAME[,NAME...]]... [--skip-real] [--save-figures FILE] [--compare-with FILE]";

constexpr std::string_view OPTIONS_TEXT =
    "  --problems K              problems per family and city count (default 5)\n"
    "  --repeats R               runs of the program and of each in-process search per problem\n"
    "                            (default 5)\n"
    "  --seed S                  the seed the problems are drawn from (default 20261212)\n"
    "  --plain-limit SECONDS     cut-off of an in-process search, and of the plain search's runs on\n"
    "                            one problem together (default 2)\n"
    "  --program-limit SECONDS   cut-off of one run of the program (default 10)\n"
    "  --only NAME[,NAME...]     measure only the rows whose name (a family's, a fixed problem's, or\n"
    "                            hill-climbed) contains one of the NAMEs (given again, the names add\n"
    "                            up); the targets of rows left out are reported as not measured\n"
    "  --skip-real               leave out the real problems of test_support/real_problems/\n"
    "  --save-figures FILE       write each row's and the real problems' times, as multiples of the\n"
    "                            empty run, to FILE, for a later --compare-with\n"
    "  --compare-with FILE       check that no family other than the sparse and no-route networks,\n"
    "                            and neither the real problems' median nor their largest, is slower\n"
    "                            than in the figures saved in FILE (by more than a quarter, or half\n"
    "                            an empty run where the multiples are small: the noise of a shared\n"
    "                            machine)\n";

// A day: any longer is a typing error.
constexpr double MOST_SECONDS = 86400;

// The appended comma lets getline report a trailing or lone empty name: "a,b" gives a and b, but
// "a," becomes "a,," and yields an empty name, as do "a,,b" and an empty list.
void addNames(std::vector<std::string>& names, const std::string& list) {
    std::istringstream parts(list + ',');
    std::string name;
    while (std::getline(parts, name, ',')) {
        if (name.empty()) usageError(USAGE, "--only takes names between commas, not \"" + list + "\"");
        names.push_back(name);
    }
}

}  // namespace

bool Options::measuresEverything() const {
    // Any --only name or --skip-real means some rows or the real problems may be left out.
    return only.empty() && !skipReal;
}

bool Options::selectsRow(const std::string& name) const {
    // Matches by substring, so a name such as "sparse" selects every row whose name contains it;
    // with no names, every row is selected.
    return only.empty() || std::any_of(only.begin(), only.end(),
                                       [&](const std::string& part) { return name.find(part) != std::string::npos; });
}

Options parseOptions(int argc, char** argv) {
    Options options;
    // Steps by two, taking the option at i and its value at i+1; a word in the value position is
    // never read as an option, so "--only --help" takes "--help" as a name.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        // Help is printed and the run ends at once, even when options after it would be rejected.
        if (option == "--help" || option == "-h") {
            std::cout << "usage: " << USAGE << "\n\n" << OPTIONS_TEXT;
            std::exit(0);
        }
        if (option == "--skip-real") {
            options.skipReal = true;
            // Undoes half of the step of two, since this flag has no value.
            --i;
            continue;
        }
        // An option in the last place has no value to read.
        if (i + 1 == argc) usageError(USAGE, option + " needs a value");
        const std::string value = argv[i + 1];
        if (option == "--problems") {
            options.problems = static_cast<int>(wholeNumberOption(USAGE, option, value, 1, 1000));
        } else if (option == "--repeats") {
            options.repeats = static_cast<int>(wholeNumberOption(USAGE, option, value, 1, 1000));
        } else if (option == "--seed") {
            // The range stops at LLONG_MAX, so the conversion to unsigned never wraps and the
            // seed's top bit is always 0.
            options.seed = static_cast<unsigned long long>(wholeNumberOption(USAGE, option, value, 0LL, LLONG_MAX));
        } else if (option == "--plain-limit") {
            options.plainLimitSeconds = secondsOption(USAGE, option, value, MOST_SECONDS);
        } else if (option == "--program-limit") {
            options.programLimitSeconds = secondsOption(USAGE, option, value, MOST_SECONDS);
        } else if (option == "--only") {
            addNames(options.only, value);
        } else if (option == "--save-figures") {
            options.saveFiguresTo = value;
        } else if (option == "--compare-with") {
            options.compareWith = value;
        } else {
            // Reached only for a word not recognised above, once a value was found after it.
            usageError(USAGE, "unknown option " + option);
        }
    }
    return options;
}
