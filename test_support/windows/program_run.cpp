// The Windows part of test_support/program_run.h: temporary folders with
// names of their own, and programs started by CreateProcess, their standard
// output through a pipe.
#include "test_support/program_run.h"

// windows.h first: psapi.h builds on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <psapi.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>

namespace {

// Processes started and not yet waited for, by id. Their handles stay open
// until waitFor, which also keeps Windows from giving the id to another
// process meanwhile.
std::map<int, HANDLE> startedProcesses;

// One argument of a command line, quoted as programs split it again.
std::string quoted(const std::string& argument) {
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, '\\');
    return text + "\"";
}

[[noreturn]] void fail(const char* call, const std::string& subject) {
    const DWORD error = GetLastError();
    std::string what = call;
    what.append(" ").append(subject).append(" failed with Windows error ").append(std::to_string(error));
    throw std::runtime_error(what);
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    static std::mt19937_64 random(std::random_device{}() ^ GetCurrentProcessId());
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = std::filesystem::temp_directory_path() / ("route-solver-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no new temporary folder");
}

StartedProgram startIn(const TemporaryFolder& folder, const std::string& program,
                       const std::vector<std::string>& arguments, std::optional<unsigned> openFileLimit) {
    if (openFileLimit) throw std::invalid_argument("Windows sets no limit to a program's open files");
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) fail("CreatePipe", program);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::string commandLine = quoted(program);
    for (const std::string& argument : arguments) commandLine.append(" ").append(quoted(argument));
    const std::string directory = folder.path().string();
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        directory.c_str(), &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        fail("CreateProcess", program);
    }
    CloseHandle(process.hThread);
    const int processId = static_cast<int>(process.dwProcessId);
    startedProcesses[processId] = process.hProcess;
    const int standardOutput = _open_osfhandle(reinterpret_cast<std::intptr_t>(readEnd), _O_RDONLY | _O_BINARY);
    return StartedProgram{processId, standardOutput};
}

ProgramRun waitFor(const StartedProgram& started, const TemporaryFolder& folder) {
    ProgramRun run{};
    char chunk[256];
    int count;
    while ((count = _read(started.standardOutput, chunk, sizeof chunk)) > 0) {
        run.standardOutput.append(chunk, static_cast<std::size_t>(count));
    }
    _close(started.standardOutput);
    const HANDLE process = startedProcesses.at(started.processId);
    startedProcesses.erase(started.processId);
    WaitForSingleObject(process, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(process, &memory, sizeof memory);
    CloseHandle(process);
    run.status = static_cast<int>(exitCode);
    run.peakMemoryKiB = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    run.outputFile = folder.readFile("output.txt");
    return run;
}
