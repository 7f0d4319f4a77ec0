// Hunts for inputs on which the fast search is slow, as a hostile user
// would: draws problems of some families, times the fast search on each,
// and hill-climbs from the slowest found, changing one to three entries or
// removing legs (problem_mutation.h), and keeping a change that makes the
// search slower. A program that prints what it found, not a test: it
// asserts no time.
//
//   search-hunt SECONDS [--seed S] [--cities N] [--families adversarial|sparse|all]
//               [--cut-off SECONDS] [--plain-limit SECONDS]
//
// Hunts for SECONDS (it may run over by one cut-off) on problems of N
// cities (default 20), from seed S (default: the time), drawn from the
// families built against the fast search's proofs and the two-level
// family (adversarial), the sparse and no-route networks (sparse), or both
// (all, the default). The fast search runs alone in a forked child, killed
// after --cut-off (default 5 s). At the end it prints the slowest inputs
// found, with their times, the fallbacks the fast search reached on them,
// and the whole program's median time as a multiple of an empty run's, and
// checks each against the plain search where that finishes within
// --plain-limit (default 10 s). It exits with status 1 when the two
// searches differ on one of them, 2 on a malformed command line, 3 when a
// search cannot be run, and 0 otherwise.
#include <algorithm>
#include <climits>
#include <ctime>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmarks/child_run.h"
#include "benchmarks/counter_fields.h"
#include "benchmarks/formatting.h"
#include "benchmarks/observed.h"
#include "benchmarks/problem_mutation.h"
#include "benchmarks/program_timing.h"
#include "benchmarks/timing.h"
#include "test_support/number_option.h"
#include "test_support/problem_families.h"

namespace {

constexpr std::string_view USAGE =
    "search-hunt SECONDS [--seed S] [--cities N] [--families adversarial|sparse|all] [--cut-off SECONDS] "
    "[--plain-limit SECONDS]";

// The slowest problems kept to climb from, and how many are reported.
constexpr std::size_t KEPT = 8;
constexpr std::size_t REPORTED = 5;
// Runs of the program on each reported input, and twice as many on an
// empty one.
constexpr int PROGRAM_RUNS = 5;

enum class FamilySet { adversarial, sparse, all };

constexpr std::pair<std::string_view, FamilySet> FAMILY_SETS[] = {
    {"adversarial", FamilySet::adversarial},
    {"sparse", FamilySet::sparse},
    {"all", FamilySet::all},
};

struct HuntOptions {
    double seconds;
    unsigned long long seed = static_cast<unsigned long long>(std::time(nullptr));
    int cities = 20;
    FamilySet families = FamilySet::all;
    double cutOffSeconds = 5;
    double plainLimitSeconds = 10;
};

FamilySet familySetOption(const std::string& value) {
    for (const auto& [name, set] : FAMILY_SETS) {
        if (name == value) return set;
    }
    usageError(USAGE, "--families takes adversarial, sparse or all, not \"" + value + "\"");
}

std::vector<Family> familiesToDraw(FamilySet set) {
    std::vector<Family> families;
    if (set != FamilySet::sparse) {
        families = familiesOf(FamilyGroup::adversarial);
        families.push_back(Family::twoLevel);
    }
    if (set != FamilySet::adversarial) {
        for (const FamilyGroup group : {FamilyGroup::sparseNetwork, FamilyGroup::noRoute}) {
            const std::vector<Family> more = familiesOf(group);
            families.insert(families.end(), more.begin(), more.end());
        }
    }
    return families;
}

std::string_view familySetName(FamilySet families) {
    for (const auto& [name, set] : FAMILY_SETS) {
        if (set == families) return name;
    }
    return "?";
}

HuntOptions parseOptions(int argc, char** argv) {
    constexpr double DAY = 86400;
    if (argc < 2) usageError(USAGE, "the number of seconds to hunt is missing");
    HuntOptions options{secondsOption(USAGE, "SECONDS", argv[1], 30 * DAY)};
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 == argc) usageError(USAGE, option + " needs a value");
        const std::string value = argv[i + 1];
        if (option == "--seed") {
            options.seed = static_cast<unsigned long long>(wholeNumberOption(USAGE, option, value, 0LL, LLONG_MAX));
        } else if (option == "--cities") {
            options.cities = static_cast<int>(wholeNumberOption(USAGE, option, value, 2, 20));
        } else if (option == "--families") {
            options.families = familySetOption(value);
        } else if (option == "--cut-off") {
            options.cutOffSeconds = secondsOption(USAGE, option, value, DAY);
        } else if (option == "--plain-limit") {
            options.plainLimitSeconds = secondsOption(USAGE, option, value, DAY);
        } else {
            usageError(USAGE, "unknown option " + option);
        }
    }
    return options;
}

struct Candidate {
    Problem problem;
    Family family;            // drawn from
    int changes;              // kept since it was drawn
    double milliseconds;      // the fast search's time, CUT_OFF when cut off
    SearchOutcome outcome;    // the fast search's, where it finished
    SearchCounters counters;  // what the fast search did, where it finished
};

// Keeps `slowest` ordered from the slowest, at most KEPT long, each
// problem once.
void keepIfSlow(std::vector<Candidate>& slowest, Candidate candidate) {
    const auto same = [&](const Candidate& kept) { return kept.problem.costs == candidate.problem.costs; };
    if (std::any_of(slowest.begin(), slowest.end(), same)) return;
    const auto slower = [](const Candidate& a, const Candidate& b) { return a.milliseconds > b.milliseconds; };
    slowest.insert(std::upper_bound(slowest.begin(), slowest.end(), candidate, slower), std::move(candidate));
    if (slowest.size() > KEPT) slowest.pop_back();
}

Candidate timed(Problem problem, Family family, int changes, const HuntOptions& options) {
    const ChildRun run = runInChild([&] { return solveInProcess(problem, SearchKind::fast); }, options.cutOffSeconds);
    return Candidate{.problem = std::move(problem),
                     .family = family,
                     .changes = changes,
                     .milliseconds = run.finished ? run.milliseconds : CUT_OFF,
                     .outcome = run.outcome,
                     .counters = run.counters};
}

std::string origin(const Candidate& candidate) {
    const std::string family(familyInfo(candidate.family).name);
    if (candidate.changes == 0) return family;
    return family + ", " + std::to_string(candidate.changes) + (candidate.changes == 1 ? " change" : " changes");
}

// Hunts until the time is up; returns the slowest found and counts the
// problems timed.
std::vector<Candidate> hunt(const HuntOptions& options, long& timedCount) {
    const std::vector<Family> families = familiesToDraw(options.families);
    std::mt19937_64 random(options.seed);
    std::vector<Candidate> slowest;
    const Clock::time_point start = Clock::now();
    double nextProgress = 10000;
    while (millisecondsSince(start) < options.seconds * 1000) {
        // Fresh problems until there are enough to climb from, then mostly
        // changes to the slowest, the slower the likelier.
        if (slowest.size() < KEPT || std::bernoulli_distribution(0.3)(random)) {
            const Family family = families[std::uniform_int_distribution<std::size_t>(0, families.size() - 1)(random)];
            keepIfSlow(slowest, timed(makeProblem(family, options.cities, random), family, 0, options));
        } else {
            std::uniform_int_distribution<std::size_t> pick(0, slowest.size() - 1);
            const Candidate& parent = slowest[std::min(pick(random), pick(random))];
            Problem mutant = mutated(parent.problem, random);
            if (mutant.costs == parent.problem.costs) continue;
            const double parentTime = parent.milliseconds;
            Candidate child = timed(std::move(mutant), parent.family, parent.changes + 1, options);
            if (child.milliseconds > parentTime) keepIfSlow(slowest, std::move(child));
        }
        ++timedCount;
        if (millisecondsSince(start) >= nextProgress) {
            std::cerr << timedCount << " problems timed; slowest "
                      << durationText(slowest.front().milliseconds, options.cutOffSeconds) << '\n';
            nextProgress += 10000;
        }
    }
    return slowest;
}

// Whether the plain search agrees with the fast one on `candidate`, as a
// line of the report; `differs` is set when they differ.
std::string plainCheck(const Candidate& candidate, const HuntOptions& options, bool& differs) {
    const ChildRun plain =
        runInChild([&] { return solveInProcess(candidate.problem, SearchKind::plain); }, options.plainLimitSeconds);
    if (!plain.finished) return "plain search: not finished within " + secondsText(options.plainLimitSeconds);
    if (candidate.milliseconds == CUT_OFF) return "plain search: " + observed(plain.outcome) + "; fast search cut off";
    if (plain.outcome == candidate.outcome) {
        return "plain search agrees: " + observed(plain.outcome) + " (" + fixed2(plain.milliseconds) + " ms)";
    }
    differs = true;
    std::ostringstream text;
    text << "**the searches differ**: plain " << plain.outcome << ", fast " << candidate.outcome;
    return text.str();
}

// The fallbacks the fast search reached on `candidate`, as a line of the
// report.
std::string fallbackLine(const Candidate& candidate) {
    if (candidate.milliseconds == CUT_OFF) return "fallbacks: not known, the fast search was cut off";
    const std::vector<std::string> reached = fallbacksReached(candidate.counters);
    if (reached.empty()) return "fallbacks: none reached";
    std::string line = "fallbacks reached:";
    for (const std::string& name : reached) line += " " + name;
    return line;
}

// The whole program's median time on `candidate`, and as a multiple of
// the empty run's, as a line of the report.
std::string programLine(const Candidate& candidate, double emptyMilliseconds, const HuntOptions& options) {
    const ProgramFigures program = measureProgram(inputText(candidate.problem), PROGRAM_RUNS, options.cutOffSeconds);
    return "program: median " + durationText(program.medianMilliseconds, options.cutOffSeconds) + " of " +
           std::to_string(PROGRAM_RUNS) + " runs, " + multipleText(program.medianMilliseconds / emptyMilliseconds) +
           " the empty run";
}

}  // namespace

int main(int argc, char** argv) {
    const HuntOptions options = parseOptions(argc, argv);
    try {
        long timedCount = 0;
        const std::vector<Candidate> slowest = hunt(options, timedCount);
        EmptyRuns empty;
        timeEmptyRuns(empty, 2 * PROGRAM_RUNS, options.cutOffSeconds);
        const double emptyMilliseconds = median(empty.milliseconds);
        std::cout << "# Hunt for slow inputs\n\n"
                  << "Seed " << options.seed << ", " << options.cities << " cities, families "
                  << familySetName(options.families) << ", " << options.seconds << " s: " << timedCount
                  << " problems timed, the fast search alone in a forked child, cut off at "
                  << secondsText(options.cutOffSeconds) << ". An empty input.txt takes the program a median of "
                  << durationText(emptyMilliseconds, options.cutOffSeconds) << " over " << 2 * PROGRAM_RUNS
                  << " runs. The machine may be shared: the times are as noisy as its load.\n";
        bool differs = false;
        for (std::size_t k = 0; k < std::min(REPORTED, slowest.size()); ++k) {
            const Candidate& candidate = slowest[k];
            std::cout << "\n## " << k + 1 << ": " << durationText(candidate.milliseconds, options.cutOffSeconds) << ", "
                      << origin(candidate) << "\n\n"
                      << programLine(candidate, emptyMilliseconds, options) << "; " << fallbackLine(candidate) << "\n\n"
                      << plainCheck(candidate, options, differs) << "\n\n```\n"
                      << inputText(candidate.problem) << "```\n";
        }
        return differs ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "search-hunt: " << error.what() << '\n';
        return 3;
    }
}
