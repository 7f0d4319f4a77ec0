/*
 * Runs work in a forked child under a deadline and brings a fixed-size byte report back through a
 * pipe. The child fills the report and writes it in one piece. The parent reads it with poll until
 * the time is spent, kills the child if it is unfinished, and always reaps it. runInChild and
 * runAuditInChild build trivially copyable reports in the child, through runForReport, and rebuild
 * their public results from them in the parent.
 */
#include "benchmarks/child_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "benchmarks/timing.h"
#include "solver/fast_search/fast_route_search.h"

namespace {

// Child side only. _exit skips the stdio flush and exit handlers of the inherited process image.
// Status 3 means `fill` threw, 4 means the write came up short.
[[noreturn]] void fillAndExit(const std::function<void(void*)>& fill, std::size_t size, int pipeEnd) {
    std::vector<char> report(size);
    try {
        fill(report.data());
    } catch (...) {
        ::_exit(3);
    }
    // One write must carry the whole report, because the parent treats a partial report as an
    // error.
    const bool written = ::write(pipeEnd, report.data(), size) == static_cast<ssize_t>(size);
    ::_exit(written ? 0 : 4);
}

// Plain fields only, so runForReport's trivially-copyable check accepts it.
struct TimedSearch {
    double milliseconds;
    SearchOutcome outcome;
    SearchCounters counters;
};

// What the audit found, with its first unsound pass-over cut to a fixed
// length, so that it crosses the pipe as bytes.
struct AuditReport {
    double milliseconds;
    SearchOutcome outcome;
    long passedOver;
    std::array<long, 4> passedOverFor;
    long unsound;
    // Zeroed by the `{}` in its initialiser, and filled with at most 511 bytes, so the text always
    // ends in a terminator.
    char firstUnsound[512];
};

}  // namespace

bool reportFromChild(const std::function<void(void*)>& fill, void* report, std::size_t size, double limitSeconds) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    // Emptying the buffers first means the child does not start with a copy of pending output.
    std::cout.flush();
    std::cerr.flush();
    // Taken before the fork, so the deadline also covers the fork.
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(pipeEnds[0]);
        fillAndExit(fill, size, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    const double limitMilliseconds = limitSeconds * 1000.0;
    std::size_t received = 0;
    while (received < size) {
        // Recomputed on every pass, so interrupted or partial reads cannot stretch the deadline.
        const double left = limitMilliseconds - millisecondsSince(start);
        if (left <= 0) break;
        pollfd watched{pipeEnds[0], POLLIN, 0};
        // Rounding up means that, for example, 0.3 ms left waits 1 ms instead of 0 ms, which would
        // return at once.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::ceil(left)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t count = ::read(pipeEnds[0], static_cast<char*>(report) + received, size - received);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;  // the child ended without reporting
        received += static_cast<std::size_t>(count);
    }
    const bool finished = received == size;
    if (!finished) ::kill(child, SIGKILL);
    ::close(pipeEnds[0]);
    int waitStatus = 0;
    // Reaping prevents a zombie child, and the wait is retried if a signal interrupts it.
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    if (!finished && received != 0) throw std::runtime_error("search child reported only in part");
    // No bytes before the cut-off means the child died early. For example, with a 5 s limit, a
    // `fill` that throws at 2 s gives end-of-file at 2000 ms, which throws here. No bytes at the
    // cut-off instead returns false.
    if (!finished && millisecondsSince(start) < limitMilliseconds) {
        throw std::runtime_error("search child ended without reporting");
    }
    return finished;
}

ChildRun runInChild(const std::function<SearchOutcome()>& search, double limitSeconds) {
    const std::optional<TimedSearch> timed = runForReport<TimedSearch>(
        [&search] {
            const Clock::time_point start = Clock::now();
            const SearchOutcome outcome = search();
            // Read in the child right after the search, so the counters belong to this search
            // alone.
            return TimedSearch{millisecondsSince(start), outcome, lastSearchCounters()};
        },
        limitSeconds);
    if (!timed) return ChildRun{false, 0.0, {}, {}};
    return ChildRun{true, timed->milliseconds, timed->outcome, timed->counters};
}

AuditRun runAuditInChild(const Problem& problem, double limitSeconds) {
    const std::optional<AuditReport> report = runForReport<AuditReport>(
        [&problem] {
            AuditFindings findings;
            const Clock::time_point start = Clock::now();
            const SearchOutcome outcome = solveAudited(problem, PROGRAM_TUNING, findings);
            AuditReport made{millisecondsSince(start), outcome,          findings.passedOver,
                             findings.passedOverFor,   findings.unsound, {}};
            // A 600-character text keeps its first 511 characters.
            const std::size_t kept = std::min(findings.firstUnsound.size(), sizeof made.firstUnsound - 1);
            std::memcpy(made.firstUnsound, findings.firstUnsound.data(), kept);
            return made;
        },
        limitSeconds);
    if (!report) return AuditRun{false, 0.0, {}, {}};
    return AuditRun{true, report->milliseconds, report->outcome,
                    AuditFindings{report->passedOver, report->passedOverFor, report->unsound, report->firstUnsound}};
}
