// Hunts for inputs on which the fast search is slow, as a hostile user
// would: draws problems of some families, times the fast search on each,
// and hill-climbs from the slowest found, changing one to three entries or
// removing legs (problem_mutation.h), and keeping a change that makes the
// search slower. A program that prints what it found, not a test: it
// asserts no time.
//
//   search-hunt SECONDS [--seed S] [--cities N] [--families SET]
//               [--finds K] [--cut-off SECONDS] [--plain-limit SECONDS] [--audit-limit SECONDS]
//
// Hunts for SECONDS (it may run over by one cut-off) on problems of N
// cities (default 20), from seed S (default: the time), drawn from the
// families built against the fast search's proofs and the two-level
// family (adversarial), the sparse and no-route networks (sparse), both
// (all, the default), two-level, two-level-negative-diagonal and
// near-limit-negative, on which the search never settles (unsettled), or
// the one family named. The fast search runs alone in a forked child,
// killed after --cut-off (default 5 s). Finds that differ in at most three entries count as one, the slower kept. At
// the end it prints the K slowest (default 5), with their times, the fallbacks the fast search reached on them, and the
// whole program's median time as a multiple of an empty run's, and checks each, in forked children, with:
// - the plain search, which defines the outcome, where it finishes within
//   --plain-limit (default 10 s; at 20 cities it seldom does);
// - the audit: the fast search again with every subtree it passes over
//   walked by the plain search too (solveAudited), within --audit-limit
//   (default 60 s);
// - the yardstick's cheapest route (held_karp.h), where the plain search's
//   result is that route: where no sum can overflow (noSumCanOverflow), or
//   where the audit showed that no check fails and the outcome is a result.
// It prints each check's verdict, and which checks confirmed the find. It
// exits with status 1 when a check contradicts the fast search on one of
// them, 2 on a malformed command line, 3 when a search cannot be run, and
// 0 otherwise.
#include <algorithm>
#include <climits>
#include <ctime>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "benchmarks/child_run.h"
#include "benchmarks/counter_fields.h"
#include "benchmarks/formatting.h"
#include "benchmarks/problem_mutation.h"
#include "benchmarks/program_timing.h"
#include "benchmarks/timing.h"
#include "test_support/held_karp.h"
#include "test_support/number_option.h"
#include "test_support/problem_families.h"

namespace {

constexpr std::string_view USAGE =
    "search-hunt SECONDS [--seed S] [--cities N] [--families SET] [--finds K] "
    "[--cut-off SECONDS] [--plain-limit SECONDS] [--audit-limit SECONDS]";

// The slowest problems kept to climb from (more when more are reported).
constexpr std::size_t KEPT = 8;
// Problems that differ in at most this many entries count as one find: a
// step of the climb changes one to three.
constexpr long NEAR_DUPLICATE_ENTRIES = 3;
// Runs of the program on each reported input, and twice as many on an
// empty one.
constexpr int PROGRAM_RUNS = 5;

enum class FamilySet { adversarial, sparse, all, unsettled };

constexpr std::pair<std::string_view, FamilySet> FAMILY_SETS[] = {
    {"adversarial", FamilySet::adversarial},
    {"sparse", FamilySet::sparse},
    {"all", FamilySet::all},
    {"unsettled", FamilySet::unsettled},
};

std::vector<Family> familiesOfSet(FamilySet set) {
    // The last inner leg and the closing leg are added with no bound
    // between them, and here they can pass 32767 together, or with a best
    // cost near the limit, so that the search never settles.
    if (set == FamilySet::unsettled) {
        return {Family::twoLevel, Family::twoLevelNegativeDiagonal, Family::nearLimitNegative};
    }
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

// The families that --families names: a set's, or one family by its name.
std::vector<Family> familiesOption(const std::string& value) {
    for (const auto& [name, set] : FAMILY_SETS) {
        if (name == value) return familiesOfSet(set);
    }
    for (const FamilyInfo& info : allFamilies()) {
        if (info.name == value) return {info.family};
    }
    usageError(USAGE, "--families takes adversarial, sparse, all, unsettled or a family's name, not \"" + value + "\"");
}

struct HuntOptions {
    double seconds;
    unsigned long long seed = static_cast<unsigned long long>(std::time(nullptr));
    int cities = 20;
    // As given, and the families it names.
    std::string familiesName = "all";
    std::vector<Family> families = familiesOfSet(FamilySet::all);
    long finds = 5;
    double cutOffSeconds = 5;
    double plainLimitSeconds = 10;
    double auditLimitSeconds = 60;
};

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
            options.familiesName = value;
            options.families = familiesOption(value);
        } else if (option == "--finds") {
            options.finds = wholeNumberOption(USAGE, option, value, 1L, 20L);
        } else if (option == "--cut-off") {
            options.cutOffSeconds = secondsOption(USAGE, option, value, DAY);
        } else if (option == "--plain-limit") {
            options.plainLimitSeconds = secondsOption(USAGE, option, value, DAY);
        } else if (option == "--audit-limit") {
            options.auditLimitSeconds = secondsOption(USAGE, option, value, DAY);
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

bool nearDuplicates(const Problem& a, const Problem& b) {
    if (a.cityCount != b.cityCount) return false;
    long differing = 0;
    for (std::size_t entry = 0; entry < a.costs.size(); ++entry) {
        if (a.costs[entry] != b.costs[entry] && ++differing > NEAR_DUPLICATE_ENTRIES) return false;
    }
    return true;
}

// Keeps `slowest` ordered from the slowest, at most `kept` long, with no
// two problems near duplicates: of two, the slower stays.
void keepIfSlow(std::vector<Candidate>& slowest, Candidate candidate, std::size_t kept) {
    const auto near = std::find_if(slowest.begin(), slowest.end(), [&](const Candidate& other) {
        return nearDuplicates(other.problem, candidate.problem);
    });
    if (near != slowest.end()) {
        if (near->milliseconds >= candidate.milliseconds) return;
        slowest.erase(near);
    }
    const auto slower = [](const Candidate& a, const Candidate& b) { return a.milliseconds > b.milliseconds; };
    slowest.insert(std::upper_bound(slowest.begin(), slowest.end(), candidate, slower), std::move(candidate));
    if (slowest.size() > kept) slowest.pop_back();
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
    const std::vector<Family>& families = options.families;
    std::mt19937_64 random(options.seed);
    std::vector<Candidate> slowest;
    const std::size_t kept = std::max(KEPT, static_cast<std::size_t>(options.finds));
    const Clock::time_point start = Clock::now();
    double nextProgress = 10000;
    while (millisecondsSince(start) < options.seconds * 1000) {
        // Fresh problems until there are enough to climb from, then mostly
        // changes to the slowest, the slower the likelier.
        if (slowest.size() < kept || std::bernoulli_distribution(0.3)(random)) {
            const Family family = families[std::uniform_int_distribution<std::size_t>(0, families.size() - 1)(random)];
            keepIfSlow(slowest, timed(makeProblem(family, options.cities, random), family, 0, options), kept);
        } else {
            std::uniform_int_distribution<std::size_t> pick(0, slowest.size() - 1);
            const Candidate& parent = slowest[std::min(pick(random), pick(random))];
            Problem mutant = mutated(parent.problem, random);
            if (mutant.costs == parent.problem.costs) continue;
            const double parentTime = parent.milliseconds;
            Candidate child = timed(std::move(mutant), parent.family, parent.changes + 1, options);
            if (child.milliseconds > parentTime) keepIfSlow(slowest, std::move(child), kept);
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

// What one check of a find says of the fast search's outcome on it.
enum class Verdict { confirms, contradicts, notRun };

struct Check {
    std::string_view name;
    Verdict verdict;
    std::string line;  // the check's name, its verdict and what it saw
};

// The fast search's outcome on `candidate`, as timed in the hunt, or as
// the audit's run of the same search found it where the timed run was cut
// off; nothing where neither finished.
std::optional<SearchOutcome> fastOutcome(const Candidate& candidate, const AuditRun& audit) {
    if (candidate.milliseconds != CUT_OFF) return candidate.outcome;
    if (audit.finished) return audit.outcome;
    return std::nullopt;
}

// The outcome that defines the result, by the plain search itself.
Check plainCheck(const Candidate& candidate, const AuditRun& audit, const HuntOptions& options) {
    constexpr std::string_view NAME = "plain search";
    const ChildRun plain =
        runInChild([&] { return solveInProcess(candidate.problem, SearchKind::plain); }, options.plainLimitSeconds);
    if (!plain.finished) {
        return {NAME, Verdict::notRun, "plain search: not finished within " + secondsText(options.plainLimitSeconds)};
    }
    const std::optional<SearchOutcome> fast = fastOutcome(candidate, audit);
    std::ostringstream seen;
    seen << plain.outcome << " (" << fixed2(plain.milliseconds) << " ms)";
    if (!fast) return {NAME, Verdict::notRun, "plain search: " + seen.str() + "; the fast search did not finish"};
    if (plain.outcome == *fast) return {NAME, Verdict::confirms, "plain search agrees: " + seen.str()};
    std::ostringstream text;
    text << "plain search: **differs**: plain " << seen.str() << ", fast " << *fast;
    return {NAME, Verdict::contradicts, text.str()};
}

std::string passedOverText(const AuditFindings& findings) {
    const auto& [proven, remembered, settled, settledBelow] = findings.passedOverFor;
    return std::to_string(findings.passedOver) + (findings.passedOver == 1 ? " subtree" : " subtrees") +
           " the fast search passed over (" + std::to_string(proven) + " proven inert, " + std::to_string(remembered) +
           " remembered, " + std::to_string(settled) + " after the search settled, " + std::to_string(settledBelow) +
           " settled below)";
}

// The fast search again, with every subtree it passes over walked by the
// plain search from the same state: each must fail no check and leave the
// best cost as the fast search did (after the search has settled, fail no
// check: the result is then the cheapest route, which only the yardstick
// checks). Where every pass-over is so, the plain search meets exactly the
// checks and best costs that the fast search does.
Check auditCheck(const Candidate& candidate, const AuditRun& audit, const HuntOptions& options) {
    constexpr std::string_view NAME = "audit";
    if (!audit.finished) {
        return {NAME, Verdict::notRun, "audit: not finished within " + secondsText(options.auditLimitSeconds)};
    }
    const std::string seen = audit.findings.passedOver == 0
                                 ? "the fast search passed over no subtree (" + fixed2(audit.milliseconds) + " ms)"
                                 : "the plain search walked the " + passedOverText(audit.findings) + " in " +
                                       fixed2(audit.milliseconds) + " ms";
    if (audit.findings.unsound > 0) {
        return {NAME, Verdict::contradicts,
                "audit: **" + std::to_string(audit.findings.unsound) + " unsound pass-overs**, the first " +
                    audit.findings.firstUnsound + "; " + seen};
    }
    std::ostringstream text;
    if (candidate.milliseconds != CUT_OFF && audit.outcome != candidate.outcome) {
        text << "audit: **the fast search ended otherwise when audited**: " << audit.outcome << ", timed "
             << candidate.outcome << "; " << seen;
        return {NAME, Verdict::contradicts, text.str()};
    }
    text << "audit agrees: " << audit.outcome << "; " << seen << (audit.findings.passedOver == 0 ? "" : ", each inert");
    return {NAME, Verdict::confirms, text.str()};
}

// The yardstick's cheapest route, where the plain search's outcome is that
// route as its result: where no sum can overflow, or where the audit has
// shown that the plain search fails no check (the fast search's outcome is
// a result, and every pass-over was inert).
Check heldKarpCheck(const Candidate& candidate, const AuditRun& audit, const Check& audited) {
    constexpr std::string_view NAME = "Held-Karp";
    const std::optional<SearchOutcome> fast = fastOutcome(candidate, audit);
    std::string why;
    if (noSumCanOverflow(candidate.problem)) {
        why =
            "no sum can overflow: (n - 1) x the largest leg + the largest closing leg + (n - 1) x the smallest "
            "nonzero cost fits in 16 bits";
    } else if (audited.verdict == Verdict::confirms && fast && fast->errorCode == 0) {
        why = "the audit shows that no check fails";
    } else if (fast && fast->errorCode != 0) {
        return {NAME, Verdict::notRun, "Held-Karp: not run: the outcome is an error, and a sum may overflow"};
    } else {
        return {NAME, Verdict::notRun, "Held-Karp: not run: a sum may overflow, and no audit showed that none does"};
    }
    const ChildRun yardstick = runInChild(
        [&] {
            return SearchOutcome{0, CheckSite{}, static_cast<std::int16_t>(heldKarpCheapestRoute(candidate.problem))};
        },
        HELD_KARP_LIMIT_SECONDS);
    if (!yardstick.finished) {
        return {NAME, Verdict::notRun, "Held-Karp: not finished within " + secondsText(HELD_KARP_LIMIT_SECONDS)};
    }
    std::ostringstream seen;
    seen << yardstick.outcome << " (" << fixed2(yardstick.milliseconds) << " ms; " << why << ")";
    if (!fast) return {NAME, Verdict::notRun, "Held-Karp: " + seen.str() + "; the fast search did not finish"};
    if (yardstick.outcome == *fast) return {NAME, Verdict::confirms, "Held-Karp agrees: " + seen.str()};
    std::ostringstream text;
    text << "Held-Karp: **differs**: the cheapest route " << seen.str() << ", fast " << *fast;
    return {NAME, Verdict::contradicts, text.str()};
}

// Every check of `candidate`, one a line, and which confirmed it; sets
// `contradicted` when one contradicts the fast search.
std::string checksText(const Candidate& candidate, const HuntOptions& options, bool& contradicted) {
    const AuditRun audit = runAuditInChild(candidate.problem, options.auditLimitSeconds);
    const Check audited = auditCheck(candidate, audit, options);
    const Check checks[] = {plainCheck(candidate, audit, options), audited, heldKarpCheck(candidate, audit, audited)};
    std::string text;
    std::string confirmedBy;
    for (const Check& check : checks) {
        text += "- " + check.line + "\n";
        if (check.verdict == Verdict::contradicts) contradicted = true;
        if (check.verdict == Verdict::confirms)
            confirmedBy += (confirmedBy.empty() ? "" : ", ") + std::string(check.name);
    }
    return text + "\n" +
           (confirmedBy.empty() ? "**Not checked**: no check finished." : "Confirmed by: " + confirmedBy + ".");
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
    if (program.medianMilliseconds == CUT_OFF) return "program: cut off at " + secondsText(options.cutOffSeconds);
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
                  << "Seed " << options.seed << ", " << options.cities << " cities, families " << options.familiesName
                  << ", " << options.seconds << " s: " << timedCount
                  << " problems timed, the fast search alone in a forked child, cut off at "
                  << secondsText(options.cutOffSeconds) << "; finds that differ in at most " << NEAR_DUPLICATE_ENTRIES
                  << " entries count as one. An empty input.txt takes the program a median of "
                  << durationText(emptyMilliseconds, options.cutOffSeconds) << " over " << 2 * PROGRAM_RUNS
                  << " runs. The machine may be shared: the times are as noisy as its load.\n\n"
                  << "Each find is checked by the plain search where it finishes within "
                  << secondsText(options.plainLimitSeconds)
                  << "; by the audit, the fast search with every subtree it passes over walked by the plain search "
                     "too, within "
                  << secondsText(options.auditLimitSeconds)
                  << "; and by Held-Karp's cheapest route where that is the plain search's result: where no sum "
                     "can overflow, or where the audit shows that no check fails.\n";
        bool contradicted = false;
        for (std::size_t k = 0; k < std::min(static_cast<std::size_t>(options.finds), slowest.size()); ++k) {
            const Candidate& candidate = slowest[k];
            std::cout << "\n## " << k + 1 << ": " << durationText(candidate.milliseconds, options.cutOffSeconds) << ", "
                      << origin(candidate) << "\n\n"
                      << programLine(candidate, emptyMilliseconds, options) << "; " << fallbackLine(candidate) << "\n\n"
                      << checksText(candidate, options, contradicted) << "\n\n```\n"
                      << inputText(candidate.problem) << "```\n";
        }
        return contradicted ? 1 : 0;
    } catch (const std::exception& error) {
        std::cerr << "search-hunt: " << error.what() << '\n';
        return 3;
    }
}
