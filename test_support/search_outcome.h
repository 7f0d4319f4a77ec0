// Drives the route search in-process on a given problem and reports its
// outcome: the result, or the run-time error and the check that failed.
// The run's end is intercepted, so many problems can be solved in one
// process.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "runtime/check_site.h"
#include "solver/fast_search/search_tuning.h"
#include "test_support/problems.h"

struct SearchOutcome {
    // 0 when the search finished, else the run-time error code.
    std::uint16_t errorCode;
    // The failed check; meaningful only with an error.
    CheckSite site;
    // bestCost when the search finished.
    std::int16_t bestCost;

    friend bool operator==(const SearchOutcome&, const SearchOutcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const SearchOutcome& outcome);

enum class SearchKind { plain, fast };

// Loads `problem` into the solver state as the program would after reading
// it (minEdgeCost, bestCost and the seeded route included), then runs the
// search of the given kind; the fast one under `tuning`.
SearchOutcome solveInProcess(const Problem& problem, SearchKind kind, const SearchTuning& tuning = PROGRAM_TUNING);

// What an audit of the fast search found: every subtree it passed over
// without walking it was walked by the plain search from the same state,
// and had to fail no check and, unless the search was settled, leave
// bestCost as the fast search did: as it was, or, for a subtree settled
// below, at the cheapest route found there.
struct AuditFindings {
    long passedOver = 0;
    // Of those, how many for each reason, in the order of
    // PassedOverSubtree::Reason.
    std::array<long, 4> passedOverFor{};
    long unsound = 0;
    // The first unsound pass-over: why it was made and what the plain
    // search did there.
    std::string firstUnsound;
};

// The fast search under `tuning`, as solveInProcess runs it, with every
// pass-over audited; adds what the audit found to `findings`.
SearchOutcome solveAudited(const Problem& problem, const SearchTuning& tuning, AuditFindings& findings);

// The cheapest route below 32767 that the fast search's settled stage
// finds on `problem` (at least two cities) alone, as if nothing could fail
// (its result in bestCost; 32767 when there is none), under `tuning`.
SearchOutcome settledStageInProcess(const Problem& problem, const SearchTuning& tuning = PROGRAM_TUNING);

// The fast search without the completion tables: assignment bounds in the
// walk, local search and Lagrangian bounds in the settled stage.
inline constexpr SearchTuning WITHOUT_TABLES{
    .eagerTableCities = 0,
    .tablesAfterShare = NEVER,
    .tablesAfterShareWithoutRoutes = NEVER,
    .settleWorkWeight = 1.0,
    .bitsAfterShare = NEVER,
    .startFromLocalSearch = true,
    .localSearchKicks = 20,
    .closeLimitShare = 0.0,
    .exactPathProblems = 1000,
    .pathProofsShare = NEVER,
    .assignmentSearchShare = 1.0,
    .reachedRowsShare = 0.5,
};

// The tunings the fast search is compared under: each drives it through a
// different way of proving subtrees inert.
struct NamedTuning {
    const char* name;
    SearchTuning tuning;
};
std::span<const NamedTuning> tuningsToCompare();
