// Reports how long the program and the route searches take on generated
// problems, and how much memory the program uses. A program that prints
// figures, not a test: nothing here asserts a time.
//
//   search-benchmark [--problems K] [--repeats R] [--seed S] [--plain-limit SECONDS]
//
// For every family of test_support/problem_families.h at 12, 16 and 20 cities (and
// at 10 cities for random, sparse, negative and near-limit), and for fixed
// problems built here (every leg 1, every leg 1638, and every leg 1638 with
// the closing leg of city 2 raised), it takes K problems (default 5) and for
// each problem:
// - runs the real program R times (default 5), each in a fresh temporary
//   folder holding the problem as "input.txt", timing fork, exec and wait
//   with a steady clock; wait4's ru_maxrss gives its peak memory;
// - runs the fast search and the plain search alone, in-process in a forked
//   child that reports its own elapsed time through a pipe; a child still
//   running after the cut-off (default 2 s) is killed and counted as "> limit".
//   The plain search runs up to R times, while its runs stay under the
//   cut-off in total.
// It also times the program on an empty "input.txt", the baseline of the
// targets, and prints everything as Markdown, with the targets checked.
//
// The program run is checked against the in-process outcomes: the same
// result, or the same exit status; a difference is flagged in the table.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "test_support/problem_families.h"
#include "test_support/problems.h"
#include "test_support/program_run.h"
#include "test_support/search_outcome.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    int problems = 5;
    int repeats = 5;
    unsigned long long seed = 20261212;
    double plainLimitSeconds = 2.0;
};

// ---------------------------------------------------------------- problems

struct RowPlan {
    std::string family;
    int cities;
    std::vector<Problem> problems;
};

std::vector<RowPlan> planRows(const Options& options) {
    std::vector<RowPlan> rows;
    const std::vector<int> cityCounts{12, 16, 20};
    const std::vector<std::string_view> tenCityFamilies{"random", "sparse", "negative", "near-limit"};
    const auto families = allFamilies();
    for (std::size_t f = 0; f < families.size(); ++f) {
        std::vector<int> counts = cityCounts;
        if (std::find(tenCityFamilies.begin(), tenCityFamilies.end(), families[f].name) != tenCityFamilies.end()) {
            counts.insert(counts.begin(), 10);
        }
        for (const int n : counts) {
            // Each row draws from its own generator, so its problems depend
            // only on the seed, the family and the city count.
            std::seed_seq seeds{static_cast<unsigned>(options.seed), static_cast<unsigned>(options.seed >> 32),
                                static_cast<unsigned>(f), static_cast<unsigned>(n)};
            std::mt19937_64 random(seeds);
            RowPlan row{std::string(families[f].name), n, {}};
            for (int k = 0; k < options.problems; ++k)
                row.problems.push_back(makeProblem(families[f].family, n, random));
            rows.push_back(std::move(row));
        }
    }
    for (const int n : cityCounts) rows.push_back({"equal-1", n, {everyLegEqual(n, 1)}});
    for (const int n : cityCounts) rows.push_back({"equal-1638", n, {everyLegEqual(n, 1638)}});
    for (const int n : cityCounts) rows.push_back({"raised-closing-2", n, {raisedClosingLeg(n, 2, 1)}});
    return rows;
}

// ---------------------------------------------------------------- the real program

struct TimedRun {
    ProgramRun run;
    double milliseconds;
};

TimedRun runProgram(const std::string& input) {
    TemporaryFolder folder;
    folder.writeFile("input.txt", input);
    std::cout.flush();
    const Clock::time_point start = Clock::now();
    ProgramRun run = runIn(folder);
    return TimedRun{std::move(run), millisecondsSince(start)};
}

// ---------------------------------------------------------------- in-process searches

struct ChildReport {
    double milliseconds;
    SearchOutcome outcome;
};
static_assert(std::is_trivially_copyable_v<ChildReport>);

struct SearchRun {
    bool finished;  // false: killed at the cut-off
    double milliseconds;
    SearchOutcome outcome;
};

// Runs one search on `problem` in a forked child, which times it and writes
// the time and outcome into a pipe; kills the child after `limitSeconds`.
SearchRun runSearchInChild(const Problem& problem, SearchKind kind, double limitSeconds) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    std::cout.flush();
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(pipeEnds[0]);
        ChildReport report{};
        try {
            const Clock::time_point searchStart = Clock::now();
            report.outcome = solveInProcess(problem, kind);
            report.milliseconds = millisecondsSince(searchStart);
        } catch (...) {
            ::_exit(3);
        }
        const bool written = ::write(pipeEnds[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
        ::_exit(written ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    SearchRun run{false, 0.0, {}};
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
            run.finished = true;
            run.milliseconds = report.milliseconds;
            run.outcome = report.outcome;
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

// ---------------------------------------------------------------- figures

double median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

const double CUT_OFF = std::numeric_limits<double>::infinity();

// What an outside observer sees, in short: "result 123" or "error 215".
std::string observed(const ProgramRun& run) {
    if (run.status == 0) return "result " + run.outputFile.value_or("(no output.txt)");
    return "error " + std::to_string(run.status);
}

std::string observed(const SearchOutcome& outcome) {
    if (outcome.errorCode == 0) return "result " + std::to_string(outcome.bestCost);
    return "error " + std::to_string(outcome.errorCode & 0xFF);
}

struct ProblemFigures {
    double programMedian;
    long peakKiB;
    std::string outcome;  // observed() of the program's first run
    bool stable;          // every run of the program observed the same
    bool agrees;          // the program observed what the in-process searches gave
    double plainMedian;   // CUT_OFF when a plain run hit the cut-off
    double fastMedian;    // CUT_OFF when a fast run hit the cut-off
};

ProblemFigures measureProblem(const Problem& problem, const Options& options) {
    ProblemFigures figures{};
    figures.stable = true;
    figures.agrees = true;
    const std::string input = inputText(problem);
    std::vector<double> programTimes;
    for (int r = 0; r < options.repeats; ++r) {
        const auto [run, milliseconds] = runProgram(input);
        programTimes.push_back(milliseconds);
        figures.peakKiB = std::max(figures.peakKiB, run.peakMemoryKiB);
        if (r == 0) {
            figures.outcome = observed(run);
        } else if (observed(run) != figures.outcome) {
            figures.stable = false;
        }
    }
    figures.programMedian = median(programTimes);

    std::vector<double> fastTimes;
    for (int r = 0; r < options.repeats; ++r) {
        const SearchRun run = runSearchInChild(problem, SearchKind::fast, options.plainLimitSeconds);
        fastTimes.push_back(run.finished ? run.milliseconds : CUT_OFF);
        if (!run.finished) break;
        if (observed(run.outcome) != figures.outcome) figures.agrees = false;
    }
    figures.fastMedian = median(fastTimes);

    std::vector<double> plainTimes;
    double plainTotal = 0;
    for (int r = 0; r < options.repeats && plainTotal < options.plainLimitSeconds * 1000.0; ++r) {
        const SearchRun run = runSearchInChild(problem, SearchKind::plain, options.plainLimitSeconds);
        if (!run.finished) {
            plainTimes.assign(1, CUT_OFF);
            break;
        }
        plainTimes.push_back(run.milliseconds);
        plainTotal += run.milliseconds;
        if (observed(run.outcome) != figures.outcome) figures.agrees = false;
    }
    figures.plainMedian = median(plainTimes);
    return figures;
}

struct Row {
    std::string family;
    int cities;
    std::vector<ProblemFigures> problems;

    double programMedian() const {
        std::vector<double> medians;
        for (const ProblemFigures& p : problems) medians.push_back(p.programMedian);
        return median(medians);
    }
    double programWorst() const {
        double worst = 0;
        for (const ProblemFigures& p : problems) worst = std::max(worst, p.programMedian);
        return worst;
    }
    long peakKiB() const {
        long peak = 0;
        for (const ProblemFigures& p : problems) peak = std::max(peak, p.peakKiB);
        return peak;
    }
};

std::string fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string secondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

// A search column: the median over problems (cut-off runs count as longest),
// with how many problems hit the cut-off.
std::string searchCell(const std::vector<double>& perProblem, double limitSeconds) {
    const long cutOff = std::count(perProblem.begin(), perProblem.end(), CUT_OFF);
    const double middle = median(perProblem);
    std::string cell = middle == CUT_OFF ? "> " + secondsText(limitSeconds) : fixed2(middle) + " ms";
    if (cutOff > 0) {
        cell += " (" + std::to_string(cutOff) + " of " + std::to_string(perProblem.size()) + " cut off)";
    }
    return cell;
}

std::string outcomesCell(const Row& row) {
    std::map<std::string, int> errors;
    int results = 0;
    std::vector<std::string> resultValues;
    bool unstable = false;
    bool disagreeing = false;
    for (const ProblemFigures& p : row.problems) {
        if (p.outcome.rfind("result ", 0) == 0) {
            ++results;
            resultValues.push_back(p.outcome.substr(7));
        } else {
            ++errors[p.outcome.substr(6)];
        }
        unstable = unstable || !p.stable;
        disagreeing = disagreeing || !p.agrees;
    }
    std::vector<std::string> parts;
    if (results > 0) {
        std::string part = std::to_string(results) + (results == 1 ? " result" : " results");
        if (std::all_of(resultValues.begin(), resultValues.end(),
                        [&](const std::string& value) { return value == resultValues.front(); })) {
            part += (results == 1 ? " (" : " (all ") + resultValues.front() + ")";
        }
        parts.push_back(part);
    }
    for (const auto& [code, count] : errors) parts.push_back(std::to_string(count) + " x " + code);
    std::string cell;
    for (const std::string& part : parts) cell += (cell.empty() ? "" : ", ") + part;
    if (unstable) cell += ", **runs differ**";
    if (disagreeing) cell += ", **differs from in-process search**";
    return cell;
}

std::string mebibytes(long kibibytes) {
    return fixed2(static_cast<double>(kibibytes) / 1024.0);
}

std::string loadAverage() {
    double loads[3];
    if (::getloadavg(loads, 3) != 3) return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", loads[0], loads[1], loads[2]);
    return text;
}

// This process's resident anonymous memory ("RssAnon" in /proc/self/status).
long anonymousKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10);
    }
    return 0;
}

const Row* findRow(const std::vector<Row>& rows, const std::string& family, int cities) {
    for (const Row& row : rows) {
        if (row.family == family && row.cities == cities) return &row;
    }
    return nullptr;
}

std::string yesNo(bool holds) {
    return holds ? "yes" : "**no**";
}

int usage(const char* program) {
    std::cerr << "usage: " << program << " [--problems K] [--repeats R] [--seed S] [--plain-limit SECONDS]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            usage(argv[0]);
            return 0;
        }
        if (i + 1 >= argc) return usage(argv[0]);
        const char* value = argv[++i];
        char* end = nullptr;
        errno = 0;
        if (option == "--problems") {
            options.problems = static_cast<int>(std::strtol(value, &end, 10));
        } else if (option == "--repeats") {
            options.repeats = static_cast<int>(std::strtol(value, &end, 10));
        } else if (option == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else if (option == "--plain-limit") {
            options.plainLimitSeconds = std::strtod(value, &end);
        } else {
            std::cerr << "unknown option " << option << '\n';
            return usage(argv[0]);
        }
        if (end == value || *end != '\0' || errno != 0) {
            std::cerr << "bad value for " << option << ": " << value << '\n';
            return usage(argv[0]);
        }
    }
    if (options.problems < 1 || options.repeats < 1 || !(options.plainLimitSeconds > 0)) return usage(argv[0]);

    try {
        const std::string startLoad = loadAverage();
        const std::vector<RowPlan> plans = planRows(options);

        // The baseline: the program on an empty input.txt, timed before and
        // after the rows so that a change in the machine's load shows less.
        std::vector<double> emptyTimes;
        long emptyPeakKiB = 0;
        const auto timeEmpty = [&] {
            for (int r = 0; r < 2 * options.repeats; ++r) {
                const auto [run, milliseconds] = runProgram("");
                emptyTimes.push_back(milliseconds);
                emptyPeakKiB = std::max(emptyPeakKiB, run.peakMemoryKiB);
            }
        };
        timeEmpty();

        std::vector<Row> rows;
        for (const RowPlan& plan : plans) {
            std::cerr << plan.family << ", " << plan.cities << " cities: " << plan.problems.size() << " problems\n";
            Row row{plan.family, plan.cities, {}};
            for (const Problem& problem : plan.problems) row.problems.push_back(measureProblem(problem, options));
            rows.push_back(std::move(row));
        }
        timeEmpty();
        const double emptyMedian = median(emptyTimes);

        std::cout << "# Search benchmark\n\n"
                  << "Seed " << options.seed << "; " << options.problems << " problems per family and city count"
                  << " (the fixed problems equal-1, equal-1638 and raised-closing-2: one each); " << options.repeats
                  << " runs of the program per problem; plain search cut off at "
                  << secondsText(options.plainLimitSeconds) << ". Load average " << startLoad << " at the start, "
                  << loadAverage() << " at the end.\n\n"
                  << "Program: median over problems of each problem's median run, and the largest of those; "
                  << "wall-clock time of fork, exec and wait. Searches: alone in a forked child, timed by the "
                  << "child. Peak RSS: ru_maxrss from wait4, the largest over all runs.\n\n";
        std::cout << "| family | cities | program median (ms) | max per-problem median (ms) | plain search median "
                     "| fast search median | peak RSS max (MiB) | outcomes |\n"
                  << "|---|---:|---:|---:|---:|---:|---:|---|\n";
        long peakKiB = emptyPeakKiB;
        std::string peakWhere = "empty input";
        for (const Row& row : rows) {
            std::vector<double> plain;
            std::vector<double> fast;
            for (const ProblemFigures& p : row.problems) {
                plain.push_back(p.plainMedian);
                fast.push_back(p.fastMedian);
            }
            if (row.peakKiB() > peakKiB) {
                peakKiB = row.peakKiB();
                peakWhere = row.family + ", " + std::to_string(row.cities) + " cities";
            }
            std::cout << "| " << row.family << " | " << row.cities << " | " << fixed2(row.programMedian()) << " | "
                      << fixed2(row.programWorst()) << " | " << searchCell(plain, options.plainLimitSeconds) << " | "
                      << searchCell(fast, options.plainLimitSeconds) << " | " << mebibytes(row.peakKiB()) << " | "
                      << outcomesCell(row) << " |\n";
        }

        std::cout << "\n## Targets\n\n"
                  << "Empty input.txt: median " << fixed2(emptyMedian) << " ms over " << emptyTimes.size()
                  << " runs, peak RSS " << mebibytes(emptyPeakKiB) << " MiB. (A child's ru_maxrss also "
                  << "counts the anonymous memory it shared with the benchmark between fork and exec: the "
                  << "benchmark holds " << mebibytes(anonymousKiB()) << " MiB of it.)\n\n"
                  << "| target | figure | holds |\n|---|---|---|\n";

        // Every problem of these families within 100 ms at 20 cities.
        const std::vector<std::string> targetFamilies{
            "equal",  "equal-1", "equal-1638", "no-return",      "negative-diagonal",
            "random", "sparse",  "negative",   "raised-closing", "raised-closing-2"};
        bool allHold = true;
        for (const std::string& family : targetFamilies) {
            const Row* row = findRow(rows, family, 20);
            if (row == nullptr) continue;
            const bool holds = row->programWorst() < 100.0;
            allHold = allHold && holds;
            std::cout << "| " << family << ", 20 cities: every problem's median < 100 ms | max "
                      << fixed2(row->programWorst()) << " ms | " << yesNo(holds) << " |\n";
        }
        for (const Row& row : rows) {
            if (row.cities != 20 ||
                std::find(targetFamilies.begin(), targetFamilies.end(), row.family) != targetFamilies.end()) {
                continue;
            }
            std::cout << "| (beyond the targets) " << row.family << ", 20 cities: every problem's median < 100 ms"
                      << " | max " << fixed2(row.programWorst()) << " ms | " << yesNo(row.programWorst() < 100.0)
                      << " |\n";
        }
        if (const Row* random = findRow(rows, "random", 20)) {
            const double ratio = random->programWorst() / emptyMedian;
            const bool holds = ratio <= 10.0;
            allHold = allHold && holds;
            std::cout << "| random, 20 cities: every problem's median within 10 x the empty run ("
                      << fixed2(10 * emptyMedian) << " ms) | max " << fixed2(random->programWorst())
                      << " ms = " << fixed2(ratio) << " x | " << yesNo(holds) << " |\n";
        }
        {
            const bool holds = peakKiB <= 64 * 1024;
            allHold = allHold && holds;
            std::cout << "| peak memory <= 64 MiB, every run | max " << mebibytes(peakKiB) << " MiB (" << peakWhere
                      << ") | " << yesNo(holds) << " |\n";
        }
        for (const std::string family : {"random", "sparse", "negative", "near-limit"}) {
            const Row* row = findRow(rows, family, 10);
            if (row == nullptr) continue;
            // Both searches run in the same harness, and the rest of the
            // program is the same code either way, so the difference of the
            // searches is the difference of the whole program.
            double worstExcess = -CUT_OFF;
            for (const ProblemFigures& p : row->problems) {
                worstExcess = std::max(worstExcess, p.fastMedian - p.plainMedian);
            }
            const bool holds = worstExcess <= 1.0;
            allHold = allHold && holds;
            std::cout << "| " << family << ", 10 cities: fast search <= plain search + 1 ms, every problem | "
                      << (worstExcess == -CUT_OFF ? "plain search cut off on every problem"
                                                  : "max fast - plain " + fixed2(worstExcess) + " ms")
                      << " | " << yesNo(holds) << " |\n";
        }
        std::cout << "\nAll targets " << (allHold ? "hold" : "**do not all hold**") << ".\n";
    } catch (const std::exception& error) {
        std::cerr << "search-benchmark: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
