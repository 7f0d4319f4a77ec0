// Runs the real program in a fresh temporary folder and reports what an
// outside observer sees: exit status, standard output and "output.txt".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void writeFile(const std::string& name, const std::string& bytes) const;
    // The file's bytes, or nothing when it does not exist or is no regular
    // file (a directory, or a link to a device such as /dev/full).
    std::optional<std::string> readFile(const std::string& name) const;

private:
    std::filesystem::path path_;
};

struct ProgramRun {
    // The exit status, or 128 + the signal number when a signal ended it;
    // on Windows, the exit code.
    int status;
    std::string standardOutput;
    // The bytes of "output.txt" after the run, or nothing when it is absent.
    std::optional<std::string> outputFile;
    // The program's peak resident memory, in KiB.
    long peakMemoryKiB;
};

// The program under test, as built next to the tests.
std::string programPath();

// Runs `program` with `folder` as its current directory and `arguments`
// after the program name, and waits for it.
ProgramRun runIn(const TemporaryFolder& folder, const std::string& program = programPath(),
                 const std::vector<std::string>& arguments = {});

// The same in two steps, for tests that act on the program while it runs.
// With `openFileLimit` (POSIX hosts only), the program starts with only
// file handles 0, 1 and 2 open and may hold at most that many.
struct StartedProgram {
    int processId;
    int standardOutput;  // read end of the pipe from its standard output
};
StartedProgram startIn(const TemporaryFolder& folder, const std::string& program = programPath(),
                       const std::vector<std::string>& arguments = {},
                       std::optional<unsigned> openFileLimit = std::nullopt);
ProgramRun waitFor(const StartedProgram& started, const TemporaryFolder& folder);

// Runs the program on `input` as the bytes of "input.txt" in a new folder.
ProgramRun runOnInput(const std::string& input);
