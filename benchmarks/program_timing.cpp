#include "benchmarks/program_timing.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "benchmarks/timing.h"

namespace {

// Waits until the process ends or `limitMilliseconds` have passed since
// `start`; says whether it ended.
bool endsWithin(int processId, Clock::time_point start, double limitMilliseconds) {
    // Through syscall: some C libraries declare pidfd_open without C linkage.
    const int processHandle = static_cast<int>(::syscall(SYS_pidfd_open, processId, 0));
    if (processHandle < 0) throw std::runtime_error("pidfd_open failed");
    bool ended = false;
    for (;;) {
        const double left = limitMilliseconds - millisecondsSince(start);
        if (left <= 0) break;
        pollfd watched{processHandle, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::ceil(left)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw std::runtime_error("poll failed");
        if (ready > 0) {
            ended = true;
            break;
        }
    }
    ::close(processHandle);
    return ended;
}

}  // namespace

TimedProgramRun runProgramTimed(const std::string& input, double limitSeconds) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", input);
    std::cout.flush();
    std::cerr.flush();
    const Clock::time_point start = Clock::now();
    const StartedProgram started = startIn(folder);
    const bool finished = endsWithin(started.processId, start, limitSeconds * 1000.0);
    if (!finished) ::kill(started.processId, SIGKILL);
    ProgramRun run = waitFor(started, folder);
    return TimedProgramRun{finished, std::move(run), millisecondsSince(start)};
}
