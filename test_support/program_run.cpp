/*
 * Implements the temporary folder's file access and the two run wrappers. runIn starts the program
 * and waits for it in one step. runOnInput writes input.txt into a fresh folder and runs the
 * program there, and the folder goes when it returns.
 */
#include "test_support/program_run.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload swallows removal errors, so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TemporaryFolder::writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream file(path_ / name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked after the write, so both a failed open and a failed write throw.
    if (!file) throw std::runtime_error("cannot write " + name);
}

std::optional<std::string> TemporaryFolder::readFile(const std::string& name) const {
    if (!std::filesystem::is_regular_file(path_ / name)) return std::nullopt;
    std::ifstream file(path_ / name, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string programPath() {
    return ROUTE_SOLVER_PROGRAM;
}

ProgramRun runIn(const TemporaryFolder& folder, const std::string& program, const std::vector<std::string>& arguments) {
    return waitFor(startIn(folder, program, arguments), folder);
}

ProgramRun runOnInput(const std::string& input) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", input);
    return runIn(folder);
}
