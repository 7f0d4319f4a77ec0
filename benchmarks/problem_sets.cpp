/*
 * Plans the benchmark's rows in three stages. For each selected family, city counts come from
 * cityCountsOf and problems are drawn from a generator seeded per row. Next, the fixed problems
 * are built from the FIXED_PROBLEMS table, and last the hill-climbed folders are loaded with their
 * expected outcomes. sourceName and sourceDescription resolve a ProblemSource to the text of
 * whichever alternative it holds.
 */
#include "benchmarks/problem_sets.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <stdexcept>

#include "benchmarks/observed.h"
#include "test_support/problem_folders.h"

namespace {

// Ties an enumerator to its row name and its glossary line.
struct FixedProblemInfo {
    FixedProblem fixed;
    std::string_view name;
    std::string_view description;
};

// Every FixedProblem enumerator has an entry here, which fixedProblemInfo depends on when it
// dereferences its find_if result.
constexpr FixedProblemInfo FIXED_PROBLEMS[] = {
    {FixedProblem::everyLeg1, "equal-1", "every leg 1"},
    {FixedProblem::everyLeg1638, "equal-1638", "every leg 1638: every route 1638 x n, no partial route pruned"},
    {FixedProblem::raisedClosing2, "raised-closing-2",
     "every leg 1638, the closing leg of city 2 raised past the limit by 1"},
};

constexpr std::string_view HILL_CLIMBED_NAME = "hill-climbed";

const FixedProblemInfo& fixedProblemInfo(FixedProblem fixed) {
    return *std::find_if(std::begin(FIXED_PROBLEMS), std::end(FIXED_PROBLEMS),
                         [fixed](const FixedProblemInfo& info) { return info.fixed == fixed; });
}

bool sameProblem(const Problem& a, const Problem& b) {
    // Requires an equal city count and an identical cost matrix; used to drop repeated draws
    // within a row.
    return a.cityCount == b.cityCount && a.costs == b.costs;
}

std::vector<int> cityCountsOf(Family family) {
    // Grouped families take their counts from the group; only general families fall through to the
    // per-family choice below.
    switch (familyInfo(family).group) {
        case FamilyGroup::adversarial: return {20};
        case FamilyGroup::sparseNetwork:
        case FamilyGroup::noRoute: return {15, 20};
        case FamilyGroup::general: break;
    }
    switch (family) {
        case Family::randomSmall:
        case Family::sparse:
        case Family::negative:
        case Family::nearLimit: return {10, 12, 16, 20};
        // Any other general family gets 12, 16 and 20.
        default: return {12, 16, 20};
    }
}

Problem fixedProblem(FixedProblem fixed, int cities) {
    switch (fixed) {
        case FixedProblem::everyLeg1: return everyLegEqual(cities, 1);
        case FixedProblem::everyLeg1638: return everyLegEqual(cities, 1638);
        case FixedProblem::raisedClosing2: return raisedClosingLeg(cities, 2, 1);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

}  // namespace

std::string sourceName(const ProblemSource& source) {
    if (const Family* family = std::get_if<Family>(&source)) return std::string(familyInfo(*family).name);
    if (const FixedProblem* fixed = std::get_if<FixedProblem>(&source)) {
        return std::string(fixedProblemInfo(*fixed).name);
    }
    // KeptProblems has only hillClimbed, so anything that is neither a family nor a fixed problem
    // is that set.
    return std::string(HILL_CLIMBED_NAME);
}

std::string_view sourceDescription(const ProblemSource& source) {
    if (const Family* family = std::get_if<Family>(&source)) return familyInfo(*family).description;
    if (const FixedProblem* fixed = std::get_if<FixedProblem>(&source)) return fixedProblemInfo(*fixed).description;
    return "inputs hill-climbed toward slow ones from two-level, two-level-negative-diagonal and near-limit-negative "
           "problems, with their outcomes checked by the audit (test_support/hill_climbed/)";
}

bool isSparseOrNoRouteRow(const ProblemSource& source) {
    const Family* family = std::get_if<Family>(&source);
    // Fixed and kept rows never count as sparse or no-route.
    return family != nullptr && isSparseOrNoRoute(*family);
}

std::vector<RowPlan> planRows(const Options& options) {
    std::vector<RowPlan> rows;
    const std::span<const FamilyInfo> families = allFamilies();
    for (std::size_t f = 0; f < families.size(); ++f) {
        // f still counts the skipped families, so a family's seeds do not change with --only.
        if (!options.selectsRow(std::string(families[f].name))) continue;
        for (const int n : cityCountsOf(families[f].family)) {
            // Each row draws from its own generator, so its problems depend
            // only on the seed, the family's place and the city count.
            std::seed_seq seeds{static_cast<unsigned>(options.seed), static_cast<unsigned>(options.seed >> 32),
                                static_cast<unsigned>(f), static_cast<unsigned>(n)};
            // The 64-bit seed enters as its low and high 32-bit halves, followed by f and n; for
            // example, seed 20261212 gives halves 20261212 and 0.
            std::mt19937_64 random(seeds);
            RowPlan row{families[f].family, n, {}, {}};
            for (int k = 0; k < options.problems; ++k) {
                Problem problem = makeProblem(families[f].family, n, random);
                const auto same = [&](const Problem& drawn) { return sameProblem(drawn, problem); };
                // A draw equal to a problem already kept is dropped, so a family with few distinct
                // problems yields fewer than options.problems; the draw has still advanced the
                // generator.
                if (std::none_of(row.problems.begin(), row.problems.end(), same)) {
                    row.problems.push_back(std::move(problem));
                }
            }
            rows.push_back(std::move(row));
        }
    }
    for (const FixedProblemInfo& fixed : FIXED_PROBLEMS) {
        if (!options.selectsRow(std::string(fixed.name))) continue;
        // One problem per city count, built without drawing, and with no expected outcomes.
        for (const int n : {12, 16, 20}) rows.push_back({fixed.fixed, n, {fixedProblem(fixed.fixed, n)}, {}});
    }
    if (options.selectsRow(std::string(HILL_CLIMBED_NAME))) {
        RowPlan row{KeptProblems::hillClimbed, 20, {}, {}};
        // Every kept folder is measured, whatever options.problems says.
        for (const ProblemFolder& kept : hillClimbedProblems()) {
            if (kept.problem.cityCount != row.cities) {
                // A folder at another city count stops planning instead of landing in the 20-city
                // row.
                throw std::runtime_error("hill-climbed problem " + kept.name + " has not " +
                                         std::to_string(row.cities) + " cities");
            }
            row.problems.push_back(kept.problem);
            // Filled in the same order as problems, so index k of each list belongs to the same
            // folder.
            row.expectedOutcomes.push_back(observed(kept));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
