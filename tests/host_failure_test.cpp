// Real host failures, provoked in temporary folders rather than injected:
// no free file handle, a full device, directories in place of the files,
// and a break request while the program waits in a file operation. They
// hold for root too, since none relies on file modes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/run_error.h"
#include "solver/check_sites.h"
#include "test_support/error_line.h"
#include "test_support/problems.h"
#include "test_support/program_run.h"
#include "test_support/test_name.h"

namespace {

namespace fs = std::filesystem;

const std::string FOUR_CITIES = inputText(fourCities());

TEST(HostFailure, NoFreeHandleForOutputEndsWithFourAndNoOutputFile) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    // Handles 0, 1 and 2 are the console's and input.txt takes 3, so
    // output.txt finds none.
    const ProgramRun run = waitFor(startIn(folder, programPath(), {}, 4u), folder);
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.standardOutput, errorLine(RunErrorCode::TOO_MANY_OPEN_FILES, Site::OPEN_OUTPUT_IO));
    EXPECT_FALSE(fs::exists(folder.path() / "output.txt"));
}

struct FileSystemCase {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::uint16_t code;
    CheckSite site;
    // What output.txt is afterwards: a file with these bytes, or (when
    // nothing) left as prepared.
    std::optional<std::string> outputFile;
    std::function<bool(const fs::path&)> outputLeftAsPrepared;
};

const FileSystemCase FILE_SYSTEM_CASES[] = {
    {"output to a full device",
     [](const fs::path& folder) {
         std::ofstream(folder / "input.txt") << FOUR_CITIES;
         fs::create_symlink("/dev/full", folder / "output.txt");
     },
     RunErrorCode::DISK_WRITE_ERROR, Site::CLOSE_OUTPUT_IO, std::nullopt,
     [](const fs::path& output) { return fs::is_symlink(output) && fs::read_symlink(output) == "/dev/full"; }},
    {"output a directory",
     [](const fs::path& folder) {
         std::ofstream(folder / "input.txt") << FOUR_CITIES;
         fs::create_directory(folder / "output.txt");
     },
     RunErrorCode::ACCESS_DENIED, Site::OPEN_OUTPUT_IO, std::nullopt,
     [](const fs::path& output) { return fs::is_directory(output) && fs::is_empty(output); }},
    {"input a directory", [](const fs::path& folder) { fs::create_directory(folder / "input.txt"); },
     RunErrorCode::ACCESS_DENIED, Site::CITY_COUNT_IO, "", nullptr},
};

void PrintTo(const FileSystemCase& failure, std::ostream* out) {
    *out << failure.name;
}

class FileSystemFailure : public testing::TestWithParam<FileSystemCase> {};

TEST_P(FileSystemFailure, EndsWithItsCodeAndLeavesOutputAsItWas) {
    const FileSystemCase& failure = GetParam();
    TemporaryFolder folder;
    failure.prepare(folder.path());
    const ProgramRun run = runIn(folder);
    EXPECT_EQ(run.status, failure.code);
    EXPECT_EQ(run.standardOutput, errorLine(failure.code, failure.site));
    EXPECT_EQ(run.outputFile, failure.outputFile);
    if (failure.outputLeftAsPrepared) {
        EXPECT_TRUE(failure.outputLeftAsPrepared(folder.path() / "output.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSystemFailure, testing::ValuesIn(FILE_SYSTEM_CASES), PrintedName());

// The first field of /proc/<pid>/syscall: the number of the system call the
// process is blocked in, or "running"; nothing when the file cannot be read
// (a kernel without it, or a ptrace policy that hides it).
std::optional<std::string> currentSystemCall(int processId) {
    std::ifstream file("/proc/" + std::to_string(processId) + "/syscall");
    std::string field;
    if (!(file >> field)) return std::nullopt;
    return field;
}

char processState(int processId) {
    std::ifstream file("/proc/" + std::to_string(processId) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

// The system calls in which the program waits for a file to open, or for
// more of one to read.
const std::vector<long> OPENING{
#ifdef SYS_open
    SYS_open,
#endif
    SYS_openat,
};
const std::vector<long> READING{SYS_read};

enum class Wait { blocked, neverBlocked, unobservable };

// Waits (up to a generous limit) until the program sleeps in one of the
// given system calls and `ready` holds.
Wait waitUntilBlocked(int processId, const std::vector<long>& systemCalls, const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const char state = processState(processId);
        if (state == 'Z' || state == '?') return Wait::neverBlocked;
        if (state == 'S' && ready()) {
            const std::optional<std::string> call = currentSystemCall(processId);
            if (!call) return Wait::unobservable;
            for (const long expected : systemCalls) {
                if (*call == std::to_string(expected)) return Wait::blocked;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Wait::neverBlocked;
}

// Sets this process's SIGINT disposition, which a program started meanwhile
// inherits (an ignored signal stays ignored across exec), and restores it
// when it goes.
class SigintDisposition {
public:
    explicit SigintDisposition(void (*disposition)(int)) {
        struct sigaction action {};
        action.sa_handler = disposition;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, &saved_);
    }
    ~SigintDisposition() { ::sigaction(SIGINT, &saved_, nullptr); }
    SigintDisposition(const SigintDisposition&) = delete;
    SigintDisposition& operator=(const SigintDisposition&) = delete;

private:
    struct sigaction saved_ {};
};

// Starts the program in `folder` with SIGINT at `disposition` (SIG_DFL or
// SIG_IGN), whatever it was when the tests started.
StartedProgram startWithSigint(const TemporaryFolder& folder, void (*disposition)(int)) {
    const SigintDisposition atStart(disposition);
    return startIn(folder);
}

const char* const UNOBSERVABLE = "/proc/<pid>/syscall cannot be read here, so the moment the program waits is unknown";

TEST(BreakRequest, WhileOpeningInputEndsWith255AndNoOutputFile) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "input.txt";
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    const StartedProgram started = startWithSigint(folder, SIG_DFL);
    const Wait wait = waitUntilBlocked(started.processId, OPENING, [] { return true; });
    ::kill(started.processId, SIGINT);
    const ProgramRun run = waitFor(started, folder);
    if (wait == Wait::unobservable) GTEST_SKIP() << UNOBSERVABLE;
    ASSERT_EQ(wait, Wait::blocked) << "the program never waited to open input.txt";
    EXPECT_EQ(run.status, RunErrorCode::USER_BREAK);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_FALSE(fs::exists(folder.path() / "output.txt"));
}

TEST(BreakRequest, WhileWaitingForMoreOfTheMatrixEndsWith255AndEmptyOutput) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "input.txt";
    const fs::path output = folder.path() / "output.txt";
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    // Held for reading and writing, the pipe opens at once and the
    // program's open does not wait for a writer; the matrix stops midway.
    const int pipe = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(pipe, 0);
    const std::string half = "3\n0 1 2\n3 0";
    ASSERT_EQ(::write(pipe, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    const StartedProgram started = startWithSigint(folder, SIG_DFL);
    const Wait wait = waitUntilBlocked(started.processId, READING, [&] { return fs::exists(output); });
    ::kill(started.processId, SIGINT);
    const ProgramRun run = waitFor(started, folder);
    ::close(pipe);
    if (wait == Wait::unobservable) GTEST_SKIP() << UNOBSERVABLE;
    ASSERT_EQ(wait, Wait::blocked) << "the program never waited for more of input.txt";
    EXPECT_EQ(run.status, RunErrorCode::USER_BREAK);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.outputFile, "");
}

// Started with SIGINT ignored (as a background job of a shell without job
// control, or after trap '' INT), the program keeps it ignored: a SIGINT
// while it waits to open input.txt changes nothing.
TEST(BreakRequest, IgnoredAtStartChangesNothingAndTheRunEndsNormally) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "input.txt";
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    const StartedProgram started = startWithSigint(folder, SIG_IGN);
    const Wait wait = waitUntilBlocked(started.processId, OPENING, [] { return true; });
    ::kill(started.processId, SIGINT);
    // Opening without waiting succeeds only while the program still waits
    // to read the pipe.
    const int writer = ::open(input.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const bool fed = writer >= 0 && ::write(writer, FOUR_CITIES.data(), FOUR_CITIES.size()) ==
                                        static_cast<ssize_t>(FOUR_CITIES.size());
    if (writer >= 0) ::close(writer);
    const ProgramRun run = waitFor(started, folder);
    if (wait == Wait::unobservable) GTEST_SKIP() << UNOBSERVABLE;
    ASSERT_EQ(wait, Wait::blocked) << "the program never waited to open input.txt";
    ASSERT_TRUE(fed) << "the program no longer waited for input.txt after the SIGINT";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.outputFile, "35");
}

// A write that the host refuses because nobody reads output.txt any more
// (a named pipe whose reader left) ends the run with the host's error
// number, 32, like any refused write; it does not kill the program.
TEST(HostFailure, OutputPipeWithoutReaderEndsWithTheHostsCode) {
    TemporaryFolder folder;
    const fs::path input = folder.path() / "input.txt";
    const fs::path output = folder.path() / "output.txt";
    ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0);
    // A reader of output.txt lets the program's create go ahead at once.
    int outputReader = ::open(output.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(outputReader, 0);
    const int inputPipe = ::open(input.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(inputPipe, 0);
    // All of the four-city problem but the line end after its last cost.
    const std::string allButLast = FOUR_CITIES.substr(0, FOUR_CITIES.size() - 1);
    ASSERT_EQ(::write(inputPipe, allButLast.data(), allButLast.size()), static_cast<ssize_t>(allButLast.size()));
    const StartedProgram started = startIn(folder);
    const Wait wait = waitUntilBlocked(started.processId, READING, [] { return true; });
    ::close(outputReader);
    ASSERT_EQ(::write(inputPipe, "\n", 1), 1);
    const ProgramRun run = waitFor(started, folder);
    ::close(inputPipe);
    if (wait == Wait::unobservable) GTEST_SKIP() << UNOBSERVABLE;
    ASSERT_EQ(wait, Wait::blocked) << "the program never waited for the end of input.txt";
    EXPECT_EQ(run.status, EPIPE);
    EXPECT_EQ(run.standardOutput, errorLine(EPIPE, Site::CLOSE_OUTPUT_IO));
}

}  // namespace
