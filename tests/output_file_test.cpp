// Where the program finds its two files and what becomes of an earlier
// "output.txt" when the program cannot use it: a file it cannot empty keeps
// its old bytes, a folder that takes no new file gets none, and both names
// are followed through symbolic links like any path, a loop of which ends the
// run with the host's own error number.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/run_error_codes.h"
#include "solver/check_sites.h"
#include "test_support/error_line.h"
#include "test_support/problems.h"
#include "test_support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string FOUR_CITIES = inputText(fourCities());
const std::string OLD_RESULT = "32767";

// File modes bind every user but root; as root the program runs as the user
// nobody, through setpriv.
const std::string SETPRIV = "/usr/bin/setpriv";
const std::vector<std::string> AS_NOBODY = {"--reuid=65534", "--regid=65534", "--clear-groups"};

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Why the program cannot be run here as a user whom file modes bind, or
// nothing when it can.
std::string whyFileModesCannotBind() {
    if (!runningAsRoot()) return "";
    if (::access(SETPRIV.c_str(), X_OK) != 0) return "running as root, and no " + SETPRIV + " to run as nobody";
    TemporaryFolder probe;
    std::vector<std::string> arguments = AS_NOBODY;
    arguments.insert(arguments.end(), {"/usr/bin/test", "-x", programPath()});
    if (runIn(probe, SETPRIV, arguments).status != 0) return "the user nobody cannot run " + programPath();
    return "";
}

// Runs the program in `folder` as a user whom file modes bind: this one, or
// nobody when this is root; the folder is then opened to nobody for reading.
ProgramRun runBoundByFileModes(const TemporaryFolder& folder) {
    if (!runningAsRoot()) return runIn(folder);
    fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    std::vector<std::string> arguments = AS_NOBODY;
    arguments.push_back(programPath());
    return runIn(folder, SETPRIV, arguments);
}

// Readable by every user, writable by none but root.
constexpr fs::perms READ_ONLY = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

TEST(OldOutputFile, KeptWhenItCannotBeEmptied) {
    if (const std::string reason = whyFileModesCannotBind(); !reason.empty()) GTEST_SKIP() << reason;
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    folder.writeFile("output.txt", OLD_RESULT);
    fs::permissions(folder.path() / "input.txt", READ_ONLY);
    fs::permissions(folder.path() / "output.txt", READ_ONLY);
    if (!runningAsRoot() && ::access((folder.path() / "output.txt").c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write a read-only file";
    }
    const ProgramRun run = runBoundByFileModes(folder);
    EXPECT_EQ(run.status, RunErrorCode::ACCESS_DENIED);
    EXPECT_EQ(run.standardOutput, errorLine(RunErrorCode::ACCESS_DENIED, Site::OPEN_OUTPUT_IO));
    EXPECT_EQ(run.outputFile, OLD_RESULT);
}

TEST(OldOutputFile, KeptWhenNoFileHandleIsLeftForIt) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    folder.writeFile("output.txt", OLD_RESULT);
    // Handles 0, 1 and 2 are the console's and input.txt takes 3.
    const ProgramRun run = waitFor(startIn(folder, programPath(), {}, 4u), folder);
    EXPECT_EQ(run.status, RunErrorCode::TOO_MANY_OPEN_FILES);
    EXPECT_EQ(run.standardOutput, errorLine(RunErrorCode::TOO_MANY_OPEN_FILES, Site::OPEN_OUTPUT_IO));
    EXPECT_EQ(run.outputFile, OLD_RESULT);
}

TEST(OutputFile, NotCreatedInAFolderThatTakesNoNewFile) {
    if (const std::string reason = whyFileModesCannotBind(); !reason.empty()) GTEST_SKIP() << reason;
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    fs::permissions(folder.path() / "input.txt", READ_ONLY);
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(folder.path(), writable, fs::perm_options::remove);
    if (!runningAsRoot() && ::access(folder.path().c_str(), W_OK) == 0) {
        GTEST_SKIP() << "this user may write in a read-only folder";
    }
    const ProgramRun run = runBoundByFileModes(folder);
    fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(run.status, RunErrorCode::ACCESS_DENIED);
    EXPECT_EQ(run.standardOutput, errorLine(RunErrorCode::ACCESS_DENIED, Site::OPEN_OUTPUT_IO));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "output.txt")));
}

TEST(SymbolicLinks, AreFollowedToBothFiles) {
    TemporaryFolder folder;
    TemporaryFolder elsewhere;
    elsewhere.writeFile("problem", FOUR_CITIES);
    elsewhere.writeFile("result", OLD_RESULT);
    fs::create_symlink(elsewhere.path() / "problem", folder.path() / "input.txt");
    fs::create_symlink(elsewhere.path() / "result", folder.path() / "output.txt");
    const ProgramRun run = runIn(folder);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(elsewhere.readFile("result"), "35");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "output.txt"));
}

// A link to itself ends the run at the open, with the host's error number;
// the link stays, and no output.txt appears when input.txt is the loop.
TEST(SymbolicLinks, ALoopEndsWithTheHostsCode) {
    struct Case {
        std::string looping;
        CheckSite site;
    };
    for (const Case& expected : {Case{"input.txt", Site::OPEN_INPUT_IO}, Case{"output.txt", Site::OPEN_OUTPUT_IO}}) {
        SCOPED_TRACE(expected.looping);
        TemporaryFolder folder;
        folder.writeFile("input.txt", FOUR_CITIES);
        fs::remove(folder.path() / expected.looping);
        fs::create_symlink(expected.looping, folder.path() / expected.looping);
        // The runner looks at output.txt after the run, which no one can
        // do through a loop: a shell runs the program, then renames the
        // link to "loop".
        const std::string script = R"("$0"; status=$?; mv "$1" loop; exit $status)";
        const ProgramRun run = runIn(folder, "/bin/sh", {"-c", script, programPath(), expected.looping});
        EXPECT_EQ(run.status, ELOOP);
        EXPECT_EQ(run.standardOutput, errorLine(ELOOP, expected.site));
        EXPECT_EQ(fs::read_symlink(folder.path() / "loop"), expected.looping);
        if (expected.looping == "input.txt") {
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "output.txt")));
        }
    }
}

// Leaves a socket at `path`: a name that only a connect can use, not an open.
void bindSocket(const fs::path& path) {
    const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(handle, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.native().size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    ASSERT_EQ(::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(handle);
}

TEST(HostCode, ASocketInPlaceOfOutputEndsWithTheHostsCode) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    ASSERT_NO_FATAL_FAILURE(bindSocket(folder.path() / "output.txt"));
    const ProgramRun run = runIn(folder);
    EXPECT_EQ(run.status, ENXIO);
    EXPECT_EQ(run.standardOutput, errorLine(ENXIO, Site::OPEN_OUTPUT_IO));
    EXPECT_TRUE(fs::is_socket(folder.path() / "output.txt"));
}

// Whether the NUL-terminated text at `address` in process `processId` is
// `expected`.
bool textInProcessIs(pid_t processId, std::uint64_t address, std::string_view expected) {
    std::string text(expected.size() + 1, '\xff');
    iovec local{text.data(), text.size()};
    iovec remote{reinterpret_cast<void*>(address), text.size()};
    if (::process_vm_readv(processId, &local, 1, &remote, 1, 0) != static_cast<ssize_t>(text.size())) return false;
    return text == std::string(expected) + '\0';
}

constexpr int TRACING_REFUSED = 125;

struct BrokenRun {
    ProgramRun run;
    bool breakSent;
};

// Runs the program in `folder`, traced, and sends it SIGINT as it enters
// the close of "input.txt": the first file operation after the search, where
// a break request made during the search is acted on. Nothing when this
// process may not trace its child.
std::optional<BrokenRun> runWithBreakAtInputClose(const TemporaryFolder& folder) {
    const std::string program = programPath();
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        // A test run started with SIGINT ignored must not pass that on.
        ::signal(SIGINT, SIG_DFL);
        if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(TRACING_REFUSED);
        ::execl(program.c_str(), program.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);  // stopped at the start of the program, or refused
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == TRACING_REFUSED) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool openingInput = false;
    long inputHandle = -1;
    bool breakSent = false;
    int signalToPass = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, signalToPass);
        signalToPass = 0;
        ::waitpid(child, &waitStatus, 0);
        if (WIFEXITED(waitStatus) || WIFSIGNALED(waitStatus)) break;
        if (WSTOPSIG(waitStatus) != (SIGTRAP | 0x80)) {
            signalToPass = WSTOPSIG(waitStatus);  // a signal on its way to the program
            continue;
        }
        __ptrace_syscall_info call{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_openat) {
            openingInput = textInProcessIs(child, call.entry.args[1], "input.txt");
        } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && openingInput) {
            inputHandle = call.exit.rval;
            openingInput = false;
        } else if (call.op == PTRACE_SYSCALL_INFO_ENTRY && call.entry.nr == SYS_close && !breakSent &&
                   static_cast<long>(call.entry.args[0]) == inputHandle) {
            ::kill(child, SIGINT);
            breakSent = true;
        }
    }
    BrokenRun broken{ProgramRun{}, breakSent};
    broken.run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    char chunk[256];
    ssize_t count;
    while ((count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
        broken.run.standardOutput.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    broken.run.outputFile = folder.readFile("output.txt");
    return broken;
}

// The break ends the run with 255 and no line, yet the result has reached
// output.txt: only the status says that the run did not finish.
TEST(BreakRequest, AfterTheSearchEndsWith255WithTheResultAlreadyWritten) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", FOUR_CITIES);
    const std::optional<BrokenRun> broken = runWithBreakAtInputClose(folder);
    if (!broken) GTEST_SKIP() << "this process may not trace the program";
    ASSERT_TRUE(broken->breakSent) << "the program never closed input.txt";
    EXPECT_EQ(broken->run.status, RunErrorCode::USER_BREAK);
    EXPECT_EQ(broken->run.standardOutput, "");
    EXPECT_EQ(broken->run.outputFile, "35");
}

}  // namespace
