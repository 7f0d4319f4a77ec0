// Problems kept as folders, each with an "input.txt" and the outcome the
// program must give on it, laid out like the examples: the real problems of
// test_support/real_problems/, and the inputs hill-climbed toward slow ones
// of test_support/hill_climbed/. The tests run the program on both; the
// benchmark times it on them, and problem families cut networks out of the
// real problems.
#pragma once

#include <string>
#include <vector>

#include "test_support/problems.h"

struct ProblemFolder {
    std::string name;   // the folder's name
    std::string input;  // the bytes of its "input.txt"
    Problem problem;    // the same, read as the program reads it
    int expectedStatus;
    std::string expectedOutput;  // the bytes "output.txt" must hold
    std::string expectedStdout;  // empty where the folder has no expected-stdout
};

// Every folder of test_support/real_problems/, and of
// test_support/hill_climbed/, by name, read on the first call. Throw when
// there is none, or a folder lacks a file or holds a problem that is not
// plain whole numbers.
const std::vector<ProblemFolder>& realProblems();
const std::vector<ProblemFolder>& hillClimbedProblems();
