// Times the real program on one "input.txt", as a user would run it: fork,
// exec and wait, in a fresh temporary folder, with a cut-off; once, a few
// times, and on an empty "input.txt" for the baseline.
#pragma once

#include <string>
#include <vector>

#include "test_support/program_run.h"

struct TimedProgramRun {
    bool finished;  // false: killed at the cut-off
    ProgramRun run;
    double milliseconds;
};

// Runs the program with `input` as the bytes of "input.txt" and kills it
// after `limitSeconds`. The time covers starting it, waiting for it and
// reading what it left, by a steady clock; the peak memory is wait4's
// ru_maxrss.
TimedProgramRun runProgramTimed(const std::string& input, double limitSeconds);

// The program, `repeats` times on one input (fewer once a run is cut off),
// each run cut off after `limitSeconds`.
struct ProgramFigures {
    double medianMilliseconds;  // CUT_OFF when a run was cut off
    long peakKiB;               // the largest over the runs
    std::string outcome;        // observed() of the first run, or "cut off"
    bool stable;                // every finished run observed the same
    // The first run's bytes, to check against expected files.
    int status;
    std::string standardOutput;
    std::string outputFile;
};
ProgramFigures measureProgram(const std::string& input, int repeats, double limitSeconds);

// The program on an empty "input.txt": the baseline that times are given
// as multiples of. Adds `count` runs, each cut off after `limitSeconds`.
struct EmptyRuns {
    std::vector<double> milliseconds;
    long peakKiB = 0;
};
void timeEmptyRuns(EmptyRuns& runs, int count, double limitSeconds);
