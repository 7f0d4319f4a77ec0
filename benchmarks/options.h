// The benchmark's command line:
//
//   search-benchmark [--problems K] [--repeats R] [--seed S]
//                    [--plain-limit SECONDS] [--program-limit SECONDS]
//
// An option given twice keeps its last value; an unknown option, a missing
// value or one out of range ends the benchmark with a usage message and
// status 2, --help with the usage and status 0.
#pragma once

struct Options {
    // Problems per family and city count.
    int problems = 5;
    // Runs of the program, and of each in-process search, per problem.
    int repeats = 5;
    unsigned long long seed = 20261212;
    // The cut-off of an in-process search (the plain search's runs on one
    // problem stop once they add up to it).
    double plainLimitSeconds = 2.0;
    // The cut-off of one run of the program.
    double programLimitSeconds = 10.0;
};

Options parseOptions(int argc, char** argv);
