/*
 * Reads each subfolder of a fixed root into a ProblemFolder. Each holds the raw bytes of
 * input.txt, the problem parsed from those bytes, the expected status, the expected output and the
 * optional expected stdout. Each list is read once, on the first call, into a function-local
 * static and kept for the rest of the process. Any unreadable file or malformed input throws out
 * of that call, and the static is then initialised again on the next call.
 */
#include "test_support/problem_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// Binary mode returns line endings byte for byte as stored, so the bytes compare exactly with what
// the program writes.
std::string bytesOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// The city count and the costs, as whole numbers between blanks: all the
// kept problems need of the program's token syntax.
Problem problemFrom(const std::string& input, const fs::path& file) {
    std::istringstream numbers(input);
    int cityCount = 0;
    // A missing or non-numeric first token fails the extraction. The range check comes before the
    // allocation, so a count such as 0 or 21 never sizes the cost vector.
    if (!(numbers >> cityCount) || cityCount < 1 || cityCount > 20) {
        throw std::runtime_error(file.string() + ": no city count from 1 to 20");
    }
    std::vector<int> costs(static_cast<std::size_t>(cityCount * cityCount));
    for (int& cost : costs) {
        // Only the first n*n numbers are read; anything after them is neither read nor rejected.
        if (!(numbers >> cost)) throw std::runtime_error(file.string() + ": fewer costs than the city count asks");
    }
    // matrixOf numbers cities from 1, so (i, j) maps back to row-major index (i-1)*n+(j-1); with n
    // = 4, (2, 3) reads costs[6]. A cost outside the int16 range throws std::out_of_range there.
    return matrixOf(cityCount,
                    [&](int i, int j) { return costs[static_cast<std::size_t>((i - 1) * cityCount + (j - 1))]; });
}

ProblemFolder readFolder(const fs::path& folder) {
    ProblemFolder real;
    real.name = folder.filename().string();
    real.input = bytesOf(folder / "input.txt");
    real.problem = problemFrom(real.input, folder / "input.txt");
    // std::stoi skips leading blanks and stops at the first non-digit, so a trailing newline is
    // accepted; a file with no leading number throws.
    real.expectedStatus = std::stoi(bytesOf(folder / "expected-status"));
    real.expectedOutput = bytesOf(folder / "expected-output.txt");
    if (fs::exists(folder / "expected-stdout")) real.expectedStdout = bytesOf(folder / "expected-stdout");
    return real;
}

std::vector<ProblemFolder> readFolders(const fs::path& root) {
    std::vector<fs::path> folders;
    if (fs::is_directory(root)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
            if (entry.is_directory()) folders.push_back(entry.path());
        }
    }
    // An absent root and a root without subfolders both throw, so a wrong path never yields an
    // empty list.
    if (folders.empty()) throw std::runtime_error("no problem folders in " + root.string());
    // directory_iterator gives no defined order, so sorting the paths fixes the order by name.
    std::sort(folders.begin(), folders.end());
    std::vector<ProblemFolder> problems;
    for (const fs::path& folder : folders) problems.push_back(readFolder(folder));
    return problems;
}

}  // namespace

const std::vector<ProblemFolder>& realProblems() {
    static const std::vector<ProblemFolder> problems = readFolders(ROUTE_SOLVER_REAL_PROBLEMS);
    return problems;
}

const std::vector<ProblemFolder>& hillClimbedProblems() {
    static const std::vector<ProblemFolder> problems = readFolders(ROUTE_SOLVER_HILL_CLIMBED);
    return problems;
}
