// Compares the fast search with the plain one on generated problems: the
// result, or the error code and the failing check, must be the same.
//
//   differential-check [--seed S] [--count N] [--max-cities C]
//
// Runs N problems of each family with 2..C cities (at most 11: the plain
// search must finish), and prints the first differences with the problem.
// Each problem is solved fast under several tunings, so that every way the
// fast search proves a subtree inert is exercised.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "test_support/problem_families.h"
#include "test_support/search_outcome.h"

int main(int argc, char** argv) {
    unsigned long long seed = 1;
    long count = 200;
    int maxCities = 11;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed") {
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (option == "--count") {
            count = std::strtol(argv[i + 1], nullptr, 10);
        } else if (option == "--max-cities") {
            maxCities = std::atoi(argv[i + 1]);
        } else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }
    std::mt19937_64 random(seed);
    long compared = 0;
    long differing = 0;
    long errors = 0;
    std::vector<long> familyErrors(allFamilies().size());
    for (long round = 0; round < count; ++round) {
        for (std::size_t f = 0; f < allFamilies().size(); ++f) {
            const FamilyInfo& family = allFamilies()[f];
            const int n = std::uniform_int_distribution<int>(2, maxCities)(random);
            const Problem problem = makeProblem(family.family, n, random);
            const SearchOutcome plain = solveInProcess(problem, SearchKind::plain);
            if (plain.errorCode != 0) {
                ++errors;
                ++familyErrors[f];
            }
            for (const NamedTuning& tuning : tuningsToCompare()) {
                searchTuning = tuning.tuning;
                const SearchOutcome fast = solveInProcess(problem, SearchKind::fast);
                ++compared;
                if (plain != fast && ++differing <= 3) {
                    std::cout << "family " << family.name << ", tuning " << tuning.name << ": plain " << plain
                              << ", fast " << fast << "\n"
                              << inputText(problem);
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
    std::cout << "differential: " << compared - differing << " passed, " << differing << " failed\n";
    return differing == 0 ? 0 : 1;
}
