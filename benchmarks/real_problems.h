// The real problems: folders of test_support/real_problems/, each with an
// "input.txt" and the outcome the program must give on it.
#pragma once

#include <filesystem>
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

// Every folder under `root`, by name. Throws when `root` holds none, or a
// folder lacks a file or holds a problem that is not plain whole numbers.
std::vector<RealProblem> readRealProblems(const std::filesystem::path& root);
