// The benchmark's command line:
//
//   search-benchmark [--problems K] [--repeats R] [--seed S]
//                    [--plain-limit SECONDS] [--program-limit SECONDS]
//                    [--only NAME[,NAME...]]... [--skip-real]
//                    [--save-figures FILE] [--compare-with FILE]
//
// An option given twice keeps its last value, except --only, whose names
// add up; an unknown option, a missing value or one out of range ends the
// benchmark with a usage message and status 2, --help with the usage and
// what each option does, and status 0.
#pragma once

#include <string>
#include <vector>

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
    // Only the rows whose name (a family's, a fixed problem's or a kept
    // set's) contains one of these; all rows when empty.
    std::vector<std::string> only;
    // Whether the real problems are left out.
    bool skipReal = false;
    // Where to write the figures the targets compare, and where to read
    // those of an earlier run; none when empty.
    std::string saveFiguresTo;
    std::string compareWith;

    // Whether every row and the real problems are measured, so that a
    // target whose rows are missing is an error, not a part left out.
    bool measuresEverything() const;
    // Whether the row of this name is measured.
    bool selectsRow(const std::string& name) const;
};

Options parseOptions(int argc, char** argv);
