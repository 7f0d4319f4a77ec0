// Every host file call of a run failing in turn. For each input below, a
// clean run of route-solver-with-faults logs its host calls; then call k is
// made to fail, for every k and with several host errors, once alone and
// once with every later call (and, for writes, to store fewer bytes than
// asked), and the status, the error line and "output.txt" must be what the
// program's rules give for that operation:
//
//   open of input.txt     its code at OPEN_INPUT_IO, output.txt absent
//   create of output.txt  its code at OPEN_OUTPUT_IO, output.txt absent
//   read of input.txt     its code at the check after the read of the city
//                         count or of a cost, output.txt empty
//   close of input.txt    after a normal run, its code at CLOSE_INPUT_IO
//                         with the result in output.txt; at the end of a
//                         failed run, ignored
//   write of output.txt   its code at CLOSE_OUTPUT_IO (101 for fewer bytes
//                         stored), output.txt holding what was stored
//   close of output.txt   after a normal run, its code at CLOSE_OUTPUT_IO
//                         with the result stored; at the end of a failed
//                         run, ignored
//
// When every later call fails as well, two of these change: after a failed
// close of input.txt the end path cannot write the result (output.txt stays
// empty), and after a failed write the close of output.txt fails too, and
// its code replaces the write's.
//
// Whatever fails, no file is closed twice and nothing is written twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/run_error.h"
#include "solver/check_sites.h"
#include "test_support/error_line.h"
#include "test_support/program_run.h"
#include "test_support/test_name.h"

namespace {

const std::string PROGRAM_WITH_FAULTS = ROUTE_SOLVER_WITH_FAULTS;
const std::string LOG_NAME = "host-calls.log";

// A row of blanks-padded text, 64 bytes with its line end, so that the
// 128-byte blocks of the reader divide the text between lines.
std::string paddedLine(const std::string& text) {
    std::string line = text;
    line.resize(63, ' ');
    return line + "\n";
}

struct InputCase {
    const char* name;
    std::string input;
    // Outcome of a clean run: status 0 with the result, or an error.
    std::uint16_t code;
    CheckSite site;
    std::string output;
    // Host reads made while the city count is read; later reads belong to
    // the costs.
    int readsForCityCount;
};

const InputCase INPUT_CASES[] = {
    // Three blocks of input; the result needs writing.
    {"result",
     paddedLine("5") + paddedLine("0 3 9 9 9") + paddedLine("9 0 4 9 9") + paddedLine("9 9 0 5 9") +
         paddedLine("9 9 9 0 6") + paddedLine("7 9 9 9 0"),
     0, CheckSite{}, "25", 1},
    // The data ends early, with no line end after the city count: reads at
    // the end of the file, one of them while the count is still collected.
    {"data ends early", "2", 0, CheckSite{}, "32767", 2},
    // The first bound of the search, 2 * 16384, overflows.
    {"overflow", "3\n0 16384 16384\n16384 0 16384\n16384 16384 0\n", RunErrorCode::ARITHMETIC_OVERFLOW,
     Site::BOUND_SCALE_MULTIPLY, "", 1},
    {"malformed cost", "4\n0 10 15 20\n5 0 9 10\n6 13 0 12a\n8 8 9 0\n", RunErrorCode::INVALID_NUMERIC_FORMAT,
     Site::COST_IO, "", 1},
};

// What each host error becomes, per operation.
struct HostErrorCase {
    int error;
    std::uint16_t openForReading, create, read, write, close;
};

const HostErrorCase HOST_ERRORS[] = {
    {ENOENT, 2, 3, 3, 3, 3},
    {ENOTDIR, 3, 3, 3, 3, 3},
    {EMFILE, 4, 4, 4, 4, 4},
    {ENFILE, 4, 4, 4, 4, 4},
    {EACCES, 5, 5, 5, 5, 5},
    {EISDIR, 5, 5, 5, 5, 5},
    {ENOSPC, 101, 101, 101, 101, 101},
    {EDQUOT, 101, 101, 101, 101, 101},
    {EROFS, 150, 150, 150, 150, 150},
    {ENOMEDIUM, 152, 152, 152, 152, 152},
    {EMEDIUMTYPE, 157, 157, 157, 157, 157},
    {EIO, 162, 162, 161, 160, 162},
    {EINVAL, EINVAL, EINVAL, EINVAL, EINVAL, EINVAL},
};

struct Expected {
    std::uint16_t code;
    CheckSite site;
    std::optional<std::string> output;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

struct FaultRun {
    ProgramRun run;
    std::vector<std::string> calls;
};

FaultRun runWithFaults(const InputCase& inputCase, const std::vector<std::string>& options) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", inputCase.input);
    std::vector<std::string> arguments{"--log", (folder.path() / LOG_NAME).string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    FaultRun result{runIn(folder, PROGRAM_WITH_FAULTS, arguments), {}};
    result.calls = lines(folder.readFile(LOG_NAME).value_or(""));
    return result;
}

// `failedOpen` names an open or create made to fail, which opened nothing.
void expectOutcome(const FaultRun& faulted, const Expected& expected, const std::string& failedOpen = "") {
    EXPECT_EQ(faulted.run.status, expected.code & 0xFF);
    EXPECT_EQ(faulted.run.standardOutput, errorLine(expected.code, expected.site));
    EXPECT_EQ(faulted.run.outputFile, expected.output);
    // Every file opened is closed exactly once, and at most one block (the
    // result) is written.
    std::map<std::string, int> count;
    for (const std::string& call : faulted.calls) ++count[call];
    if (!failedOpen.empty()) --count[failedOpen];
    EXPECT_EQ(count["close input.txt"], count["openForReading input.txt"]);
    EXPECT_EQ(count["close output.txt"], count["create output.txt"]);
    EXPECT_LE(count["write output.txt"], 1);
}

void PrintTo(const InputCase& inputCase, std::ostream* out) {
    *out << inputCase.name;
}

class EveryHostCallFailing : public testing::TestWithParam<InputCase> {};

TEST_P(EveryHostCallFailing, EndsAsTheFailedOperationRequires) {
    const InputCase& input = GetParam();
    const FaultRun clean = runWithFaults(input, {});
    const Expected cleanOutcome{input.code, input.site, input.output};
    {
        SCOPED_TRACE("clean run");
        expectOutcome(clean, cleanOutcome);
    }
    ASSERT_FALSE(clean.calls.empty());
    const bool normalRun = input.code == 0;

    int reads = 0;
    for (std::size_t index = 0; index < clean.calls.size(); ++index) {
        const std::string& call = clean.calls[index];
        const std::string k = std::to_string(index + 1);
        if (call == "read input.txt") ++reads;
        for (const bool persistent : {false, true}) {
            for (const HostErrorCase& host : HOST_ERRORS) {
                SCOPED_TRACE("call " + k + " (" + call + ")" + (persistent ? " and every later call" : "") +
                             " failing with error " + std::to_string(host.error));
                Expected expected = cleanOutcome;
                if (call == "openForReading input.txt") {
                    expected = {host.openForReading, Site::OPEN_INPUT_IO, std::nullopt};
                } else if (call == "create output.txt") {
                    expected = {host.create, Site::OPEN_OUTPUT_IO, std::nullopt};
                } else if (call == "read input.txt") {
                    expected = {host.read, reads <= input.readsForCityCount ? Site::CITY_COUNT_IO : Site::COST_IO, ""};
                } else if (call == "close input.txt") {
                    if (normalRun) expected = {host.close, Site::CLOSE_INPUT_IO, persistent ? "" : input.output};
                } else if (call == "write output.txt") {
                    ASSERT_TRUE(normalRun);
                    expected = {persistent ? host.close : host.write, Site::CLOSE_OUTPUT_IO, ""};
                } else if (call == "close output.txt") {
                    if (normalRun) expected = {host.close, Site::CLOSE_OUTPUT_IO, input.output};
                } else {
                    FAIL() << "unexpected host call";
                }
                std::vector<std::string> plan{"--fail-call", k, "--error", std::to_string(host.error)};
                if (persistent) plan.push_back("--persistent");
                const FaultRun faulted = runWithFaults(input, plan);
                const bool opens = call == "openForReading input.txt" || call == "create output.txt";
                expectOutcome(faulted, expected, opens ? call : "");
                // Up to the failing call, the run is the clean one.
                ASSERT_GE(faulted.calls.size(), index + 1);
                EXPECT_TRUE(std::equal(clean.calls.begin(), clean.calls.begin() + static_cast<long>(index + 1),
                                       faulted.calls.begin()));
            }
        }
        if (call != "write output.txt") continue;
        for (std::size_t keep = 0; keep < input.output.size(); ++keep) {
            SCOPED_TRACE("call " + k + " storing " + std::to_string(keep) + " bytes");
            const FaultRun faulted = runWithFaults(input, {"--short-write", k, "--keep", std::to_string(keep)});
            expectOutcome(faulted,
                          {RunErrorCode::DISK_WRITE_ERROR, Site::CLOSE_OUTPUT_IO, input.output.substr(0, keep)});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, EveryHostCallFailing, testing::ValuesIn(INPUT_CASES), PrintedName());

}  // namespace
