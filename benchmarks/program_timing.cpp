/*
 * Runs the program once per call in a fresh temporary folder holding the input, and times it by a
 * steady clock from just before it starts until it has been waited for. endsWithin watches the
 * started process through a pidfd and poll until it ends or the limit passes. runProgramTimed
 * kills the process at the limit and still waits for it, so every run is reaped and its peak
 * memory read. measureProgram repeats such runs and keeps the first run's outcome and bytes, while
 * timeEmptyRuns appends baseline times.
 */
#include "benchmarks/program_timing.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "benchmarks/observed.h"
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
        // Rounding up keeps a remainder below a millisecond from becoming a zero timeout: with 0.3
        // ms left, poll waits 1 ms instead of returning at once and looping.
        const int ready = ::poll(&watched, 1, static_cast<int>(std::ceil(left)));
        // A signal cut the wait short; the loop recomputes what is left of the limit and waits
        // again.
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

ProgramFigures measureProgram(const std::string& input, int repeats, double limitSeconds) {
    ProgramFigures figures{};
    figures.stable = true;
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        const TimedProgramRun timed = runProgramTimed(input, limitSeconds);
        figures.peakKiB = std::max(figures.peakKiB, timed.run.peakMemoryKiB);
        if (!timed.finished) {
            if (r == 0) figures.outcome = "cut off";
            // One cut-off run makes the median CUT_OFF whatever earlier runs took: times of 12 and
            // 13 ms followed by a cut-off become just {CUT_OFF}.
            times.assign(1, CUT_OFF);
            break;
        }
        times.push_back(timed.milliseconds);
        if (r == 0) {
            figures.outcome = observed(timed.run);
            figures.status = timed.run.status;
            figures.standardOutput = timed.run.standardOutput;
            figures.outputFile = timed.run.outputFile.value_or("");
        } else if (observed(timed.run) != figures.outcome) {
            figures.stable = false;
        }
    }
    figures.medianMilliseconds = median(times);
    return figures;
}

void timeEmptyRuns(EmptyRuns& runs, int count, double limitSeconds) {
    for (int r = 0; r < count; ++r) {
        const TimedProgramRun timed = runProgramTimed("", limitSeconds);
        runs.milliseconds.push_back(timed.finished ? timed.milliseconds : CUT_OFF);
        runs.peakKiB = std::max(runs.peakKiB, timed.run.peakMemoryKiB);
    }
}
