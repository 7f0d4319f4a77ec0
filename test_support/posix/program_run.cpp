// The POSIX part of test_support/program_run.h: temporary folders made by
// mkdtemp, and programs started by fork and exec, under the emulator in a
// build for another processor.
#include "test_support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace {

// The emulator, with its arguments, that every program started here runs
// under in a build for another processor (test_support/CMakeLists.txt).
#ifdef ROUTE_SOLVER_EMULATOR
constexpr auto EMULATOR = std::to_array<const char*>({ROUTE_SOLVER_EMULATOR});
#else
constexpr std::array<const char*, 0> EMULATOR{};
#endif

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "route-solver-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

StartedProgram startIn(const TemporaryFolder& folder, const std::string& program,
                       const std::vector<std::string>& arguments, std::optional<unsigned> openFileLimit) {
    // All the child needs is made before the fork: between fork and exec it
    // calls only functions that are safe in a signal handler, since another
    // thread may have held a lock, such as the allocator's, at the fork.
    std::vector<char*> argv;
    for (const char* word : EMULATOR) argv.push_back(const_cast<char*>(word));
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const char* const workingFolder = folder.path().c_str();
    const rlimit limit{openFileLimit.value_or(0), openFileLimit.value_or(0)};

    // Close-on-exec, so that no program started meanwhile by another thread
    // keeps the pipe open, and this one gets only its copy on standard output.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // dup2 clears close-on-exec on the copy.
        if (::dup2(pipeEnds[1], STDOUT_FILENO) < 0) ::_exit(126);
        if (::chdir(workingFolder) != 0) ::_exit(126);
        if (openFileLimit) {
            ::close_range(3, ~0u, 0);
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    return StartedProgram{child, pipeEnds[0]};
}

ProgramRun waitFor(const StartedProgram& started, const TemporaryFolder& folder) {
    ProgramRun run{};
    char chunk[256];
    ssize_t count;
    while ((count = ::read(started.standardOutput, chunk, sizeof chunk)) > 0) {
        run.standardOutput.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(started.standardOutput);
    int waitStatus = 0;
    rusage usage{};
    while (::wait4(started.processId, &waitStatus, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakMemoryKiB = usage.ru_maxrss;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    run.outputFile = folder.readFile("output.txt");
    return run;
}
