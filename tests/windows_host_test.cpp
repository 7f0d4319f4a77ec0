// The Windows host: how its error numbers become the program's codes, the
// failures Wine can show for real, and the console's break request.
//
// Under Wine, a test folder never fills up and no drive is ever missing,
// write-protected or not ready, so the full disk and the device errors are
// tested as entries of the table. Nor does Wine deliver console events to a
// program without a console (the tests have none): the break request is
// shown by calling the program's console control handler as Windows would,
// from a thread of its own (tests/console_event_program.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/host_errors.h"
#include "runtime/run_error_codes.h"
#include "runtime/text_channel.h"
#include "runtime/windows/break_handler.h"
#include "solver/check_sites.h"
#include "test_support/error_line.h"
#include "test_support/problems.h"
#include "test_support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string FOUR_CITIES = inputText(fourCities());
const std::string PROGRAM_WITH_CONSOLE_EVENT = ROUTE_SOLVER_WITH_CONSOLE_EVENT;

struct ErrorCase {
    const char* name;
    DWORD error;
    std::uint16_t code;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

const ErrorCase ERROR_CASES[] = {
    {"FileNotFound", ERROR_FILE_NOT_FOUND, 2},
    {"PathNotFound", ERROR_PATH_NOT_FOUND, 3},
    {"TooManyOpenFiles", ERROR_TOO_MANY_OPEN_FILES, 4},
    {"AccessDenied", ERROR_ACCESS_DENIED, 5},
    {"DiskFull", ERROR_DISK_FULL, 101},
    {"HandleDiskFull", ERROR_HANDLE_DISK_FULL, 101},
    {"WriteProtect", ERROR_WRITE_PROTECT, 150},
    {"BadUnit", ERROR_BAD_UNIT, 151},
    {"NotReady", ERROR_NOT_READY, 152},
    {"NotDosDisk", ERROR_NOT_DOS_DISK, 157},
    {"WriteFault", ERROR_WRITE_FAULT, 160},
    {"ReadFault", ERROR_READ_FAULT, 161},
    {"GenFailure", ERROR_GEN_FAILURE, 162},
    // Any other error number passes through as it is.
    {"InvalidHandle", ERROR_INVALID_HANDLE, 6},
    {"SharingViolation", ERROR_SHARING_VIOLATION, 32},
    {"LockViolation", ERROR_LOCK_VIOLATION, 33},
    {"InvalidName", ERROR_INVALID_NAME, 123},
    {"NoData", ERROR_NO_DATA, 232},
};

class WindowsErrorTable : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WindowsErrorTable, GivesTheSameCodeForEveryOperation) {
    const ErrorCase& expected = GetParam();
    for (const HostOperation operation : {HostOperation::openForReading, HostOperation::create, HostOperation::read,
                                          HostOperation::write, HostOperation::close}) {
        EXPECT_EQ(runErrorCodeFor(static_cast<int>(expected.error), operation), expected.code)
            << "operation " << static_cast<int>(operation);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, WindowsErrorTable, ::testing::ValuesIn(ERROR_CASES),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// A file held open by another program that shares it with nobody.
class HeldWithoutSharing {
public:
    explicit HeldWithoutSharing(const fs::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldWithoutSharing() {
        if (held()) CloseHandle(handle_);
    }
    HeldWithoutSharing(const HeldWithoutSharing&) = delete;
    HeldWithoutSharing& operator=(const HeldWithoutSharing&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// A failure that Wine shows for real: what the folder holds when the
// program starts (a file it names may be held by the test while the program
// runs), the code and check it ends with, and what output.txt is after.
struct RealFailureCase {
    const char* name;
    std::function<std::unique_ptr<HeldWithoutSharing>(const TemporaryFolder&)> prepare;
    std::uint16_t code;
    CheckSite site;
    std::function<bool(const fs::path&)> outputAsExpected;
};

void PrintTo(const RealFailureCase& c, std::ostream* out) {
    *out << c.name;
}

bool absent(const fs::path& output) {
    return !fs::exists(output);
}

const RealFailureCase REAL_FAILURES[] = {
    // Windows refuses a folder at its open, where POSIX hosts refuse it at
    // the first read.
    {"InputFolder",
     [](const TemporaryFolder& folder) {
         fs::create_directory(folder.path() / "input.txt");
         return nullptr;
     },
     RunErrorCode::ACCESS_DENIED, Site::OPEN_INPUT_IO, absent},
    {"OutputFolder",
     [](const TemporaryFolder& folder) {
         folder.writeFile("input.txt", FOUR_CITIES);
         fs::create_directory(folder.path() / "output.txt");
         return nullptr;
     },
     RunErrorCode::ACCESS_DENIED, Site::OPEN_OUTPUT_IO,
     [](const fs::path& output) { return fs::is_directory(output); }},
    // ERROR_SHARING_VIOLATION is no code of the program's own: it passes
    // through as 32.
    {"InputHeldByAnotherProgram",
     [](const TemporaryFolder& folder) {
         folder.writeFile("input.txt", FOUR_CITIES);
         return std::make_unique<HeldWithoutSharing>(folder.path() / "input.txt");
     },
     ERROR_SHARING_VIOLATION, Site::OPEN_INPUT_IO, absent},
    {"OutputHeldByAnotherProgram",
     [](const TemporaryFolder& folder) {
         folder.writeFile("input.txt", FOUR_CITIES);
         folder.writeFile("output.txt", "earlier");
         return std::make_unique<HeldWithoutSharing>(folder.path() / "output.txt");
     },
     ERROR_SHARING_VIOLATION, Site::OPEN_OUTPUT_IO, [](const fs::path& output) { return fs::file_size(output) == 7; }},
};

class WindowsHostFailure : public ::testing::TestWithParam<RealFailureCase> {};

TEST_P(WindowsHostFailure, EndsWithItsCodeAtItsOpen) {
    const RealFailureCase& failure = GetParam();
    TemporaryFolder folder;
    ProgramRun run{};
    {
        const std::unique_ptr<HeldWithoutSharing> held = failure.prepare(folder);
        ASSERT_TRUE(held == nullptr || held->held());
        run = runIn(folder);
    }
    EXPECT_EQ(run.status, failure.code);
    EXPECT_EQ(run.standardOutput, errorLine(failure.code, failure.site));
    EXPECT_TRUE(failure.outputAsExpected(folder.path() / "output.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsHostFailure, ::testing::ValuesIn(REAL_FAILURES),
                         [](const ::testing::TestParamInfo<RealFailureCase>& info) { return info.param.name; });

TEST(WindowsBreakRequest, CtrlCAndCtrlBreakEndTheRunAtItsFirstFileOperation) {
    for (const DWORD event : {CTRL_C_EVENT, CTRL_BREAK_EVENT}) {
        SCOPED_TRACE("event " + std::to_string(event));
        TemporaryFolder folder;
        folder.writeFile("input.txt", FOUR_CITIES);
        const ProgramRun run = runIn(folder, PROGRAM_WITH_CONSOLE_EVENT, {std::to_string(event)});
        EXPECT_EQ(run.status, RunErrorCode::USER_BREAK);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_FALSE(fs::exists(folder.path() / "output.txt"));
    }
}

// Closing the console, logging off and shutting down are left to Windows,
// and note no break request: the failed open after them reports its code
// (a wrongly noted request would end this test's process with 255).
TEST(WindowsBreakRequest, OtherConsoleEventsAreLeftToWindows) {
    for (const DWORD event : {CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT}) {
        EXPECT_FALSE(onConsoleControl(event)) << "event " << event;
    }
    TextChannel channel{};
    bindChannel(channel, "no-such-file.txt");
    ioStatus = 0;
    openForReading(channel);
    EXPECT_EQ(ioStatus, RunErrorCode::FILE_NOT_FOUND);
    ioStatus = 0;
}

}  // namespace
