/*
 * Reduces a program run, a search outcome or a folder's expected files to the same short text, so
 * the three compare by string equality.
 */
#include "benchmarks/observed.h"

std::string observed(const ProgramRun& run) {
    if (run.status == 0) return "result " + run.outputFile.value_or("(no output.txt)");
    return "error " + std::to_string(run.status);
}

std::string observed(const SearchOutcome& outcome) {
    if (outcome.errorCode == 0) return "result " + std::to_string(outcome.bestCost);
    // Only the low eight bits are kept, as an exit status shows them: code 471 reads as error 215.
    return "error " + std::to_string(outcome.errorCode & 0xFF);
}

std::string observed(const ProblemFolder& folder) {
    if (folder.expectedStatus == 0) return "result " + folder.expectedOutput;
    return "error " + std::to_string(folder.expectedStatus);
}
