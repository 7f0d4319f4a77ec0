#include "benchmarks/child_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <type_traits>

#include "benchmarks/timing.h"
#include "solver/fast_search/fast_route_search.h"

namespace {

struct ChildReport {
    double milliseconds;
    SearchOutcome outcome;
    SearchCounters counters;
};
static_assert(std::is_trivially_copyable_v<ChildReport>);

[[noreturn]] void reportAndExit(const std::function<SearchOutcome()>& search, int pipeEnd) {
    ChildReport report{};
    try {
        const Clock::time_point start = Clock::now();
        report.outcome = search();
        report.milliseconds = millisecondsSince(start);
        report.counters = lastSearchCounters();
    } catch (...) {
        ::_exit(3);
    }
    const bool written = ::write(pipeEnd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::_exit(written ? 0 : 4);
}

}  // namespace

ChildRun runInChild(const std::function<SearchOutcome()>& search, double limitSeconds) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    std::cout.flush();
    std::cerr.flush();
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(pipeEnds[0]);
        reportAndExit(search, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    ChildRun run{false, 0.0, {}, {}};
    const double limitMilliseconds = limitSeconds * 1000.0;
    ChildReport report{};
    std::size_t received = 0;
    for (;;) {
        const double left = limitMilliseconds - millisecondsSince(start);
        if (left <= 0) break;
        pollfd watched{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(std::ceil(left)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t count =
            ::read(pipeEnds[0], reinterpret_cast<char*>(&report) + received, sizeof report - received);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;  // the child ended without reporting
        received += static_cast<std::size_t>(count);
        if (received == sizeof report) {
            run = ChildRun{true, report.milliseconds, report.outcome, report.counters};
            break;
        }
    }
    if (!run.finished) ::kill(child, SIGKILL);
    ::close(pipeEnds[0]);
    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (!run.finished && received != 0) throw std::runtime_error("search child reported only in part");
    if (!run.finished && millisecondsSince(start) < limitMilliseconds) {
        throw std::runtime_error("search child ended without reporting");
    }
    return run;
}
