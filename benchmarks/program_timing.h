// Times the real program on one "input.txt", as a user would run it: fork,
// exec and wait, in a fresh temporary folder, with a cut-off.
#pragma once

#include <string>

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
