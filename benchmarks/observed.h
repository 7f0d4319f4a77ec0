// What an outside observer sees of a run, in short: "result 123" or
// "error 215", so that the program and the in-process searches compare.
#pragma once

#include <string>

#include "test_support/problem_folders.h"
#include "test_support/program_run.h"
#include "test_support/search_outcome.h"

std::string observed(const ProgramRun& run);
std::string observed(const SearchOutcome& outcome);
// What the folder's expected files say the program gives.
std::string observed(const ProblemFolder& folder);
