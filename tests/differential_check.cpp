// Compares the fast search with the plain one on generated problems: the
// result, or the error code and the failing check, must be the same.
//
//   differential-check [--seed S] [--count N] [--max-cities C] [--audit]
//
// Runs N problems (default 200) of each family with 2..C cities (default,
// and at most, 11: the plain search must finish; unit-heavy-chain at most
// 10), drawn from seed S (default 1), and prints the first differences
// with the problem. Each problem is solved fast under several tunings, so
// that every way the fast search proves a subtree inert is exercised. With
// --audit every subtree the fast search passes over is also walked by the
// plain search from the same state, so that an unsound proof fails where
// it is made.
//
// An option given twice keeps its last value. An unknown option, a missing
// value, or a value that is not a whole number in range ends it with a usage
// message and status 2.
#include <algorithm>
#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "test_support/number_option.h"
#include "test_support/problem_families.h"
#include "test_support/search_outcome.h"

namespace {

struct Options {
    unsigned long long seed = 1;
    long count = 200;
    int maxCities = 11;
    bool audit = false;
};

constexpr std::string_view USAGE = "differential-check [--seed S] [--count N] [--max-cities C] [--audit]";

Options parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--audit") {
            options.audit = true;
            --i;
            continue;
        }
        if (option != "--seed" && option != "--count" && option != "--max-cities") {
            usageError(USAGE, "unknown option " + option);
        }
        if (i + 1 == argc) usageError(USAGE, option + " needs a value");
        const std::string value = argv[i + 1];
        if (option == "--seed") {
            options.seed = wholeNumberOption(USAGE, option, value, 0ULL, ~0ULL);
        } else if (option == "--count") {
            options.count = wholeNumberOption(USAGE, option, value, 1L, LONG_MAX);
        } else {
            options.maxCities = wholeNumberOption(USAGE, option, value, 2, 11);
        }
    }
    return options;
}

// Every route of a unit-heavy-chain problem costs about n and its smallest
// cost is negative, so the plain search walks all (n - 1)! routes: ten
// times as long at 11 cities as at 10, where it already covers the family.
int largestCities(Family family, int maxCities) {
    return family == Family::unitHeavyChain ? std::min(maxCities, 10) : maxCities;
}

}  // namespace

int main(int argc, char** argv) {
    const auto [seed, count, maxCities, audit] = parseOptions(argc, argv);
    std::mt19937_64 random(seed);
    // The sparse and no-route networks draw from a generator of their own,
    // and so does each family placed after them, so that the other
    // families' problems are still the ones this seed gave before these
    // were added.
    const auto seeded = [drawnSeed = seed](unsigned stream) {
        std::seed_seq seeds{static_cast<unsigned>(drawnSeed), static_cast<unsigned>(drawnSeed >> 32), stream};
        return std::mt19937_64(seeds);
    };
    std::mt19937_64 networkRandom = seeded(1);
    const std::size_t firstPlacedAfter = static_cast<std::size_t>(
        std::find_if(allFamilies().begin(), allFamilies().end(),
                     [](const FamilyInfo& info) { return info.family == Family::nearLimitNegative; }) -
        allFamilies().begin());
    std::vector<std::mt19937_64> placedAfterRandom;
    for (std::size_t f = firstPlacedAfter; f < allFamilies().size(); ++f) {
        placedAfterRandom.push_back(seeded(static_cast<unsigned>(2 + f - firstPlacedAfter)));
    }
    long compared = 0;
    long differing = 0;
    long errors = 0;
    std::vector<long> familyErrors(allFamilies().size());
    AuditFindings findings;
    for (long round = 0; round < count; ++round) {
        for (std::size_t f = 0; f < allFamilies().size(); ++f) {
            const FamilyInfo& family = allFamilies()[f];
            std::mt19937_64& draws = f >= firstPlacedAfter              ? placedAfterRandom[f - firstPlacedAfter]
                                     : isSparseOrNoRoute(family.family) ? networkRandom
                                                                        : random;
            const int n = std::uniform_int_distribution<int>(2, largestCities(family.family, maxCities))(draws);
            const Problem problem = makeProblem(family.family, n, draws);
            const SearchOutcome plain = solveInProcess(problem, SearchKind::plain);
            if (plain.errorCode != 0) {
                ++errors;
                ++familyErrors[f];
            }
            for (const NamedTuning& tuning : tuningsToCompare()) {
                const long unsoundBefore = findings.unsound;
                const SearchOutcome fast = audit ? solveAudited(problem, tuning.tuning, findings)
                                                 : solveInProcess(problem, SearchKind::fast, tuning.tuning);
                ++compared;
                const bool unsound = findings.unsound != unsoundBefore;
                if ((plain != fast || unsound) && ++differing <= 3) {
                    std::cout << "family " << family.name << ", tuning " << tuning.name << ": plain " << plain
                              << ", fast " << fast << "\n";
                    if (unsound) std::cout << "unsound pass-over, " << findings.firstUnsound << "\n";
                    std::cout << inputText(problem);
                }
            }
        }
    }
    std::cout << "seed " << seed << ": " << count * static_cast<long>(allFamilies().size()) << " problems, " << errors
              << " ending in an error, " << compared << " fast runs\n";
    for (std::size_t f = 0; f < allFamilies().size(); ++f) {
        std::cout << "  " << allFamilies()[f].name << ": " << familyErrors[f] << " of " << count
                  << " end in an error\n";
    }
    if (audit)
        std::cout << "audit: " << findings.passedOver << " subtrees passed over (" << findings.passedOverFor[0]
                  << " proven inert, " << findings.passedOverFor[1] << " remembered, " << findings.passedOverFor[2]
                  << " settled, " << findings.passedOverFor[3] << " settled below a node), " << findings.unsound
                  << " unsound\n";
    std::cout << "differential: " << compared - differing << " passed, " << differing << " failed\n";
    return differing == 0 ? 0 : 1;
}
