// The real problems: folders of test_support/real_problems/, each with an
// "input.txt" and the outcome the program must give on it. The benchmark
// times the program on them, and problem families cut networks out of them.
#pragma once

#include <string>
#include <vector>

#include "test_support/problems.h"

struct RealProblem {
    std::string name;   // the folder's name
    std::string input;  // the bytes of its "input.txt"
    Problem problem;    // the same, read as the program reads it
    int expectedStatus;
    std::string expectedOutput;  // the bytes "output.txt" must hold
    std::string expectedStdout;  // empty where the folder has no expected-stdout
};

// Every folder of test_support/real_problems/, by name, read on the first
// call. Throws when there is none, or a folder lacks a file or holds a
// problem that is not plain whole numbers.
const std::vector<RealProblem>& realProblems();
