// The POSIX part of test_support/program_run.h: temporary folders made by
// mkdtemp, and programs started by fork and exec.
#include "test_support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "route-solver-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

StartedProgram startIn(const TemporaryFolder& folder, const std::string& program,
                       const std::vector<std::string>& arguments, std::optional<unsigned> openFileLimit) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        if (openFileLimit) {
            ::close_range(3, ~0u, 0);
            const rlimit limit{*openFileLimit, *openFileLimit};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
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
