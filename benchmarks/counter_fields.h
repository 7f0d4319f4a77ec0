// The fields of the fast search's counters by name, for the benchmark's
// tables and targets. A field added to SearchCounters takes one line here:
// the build stops until the lists name every field. A flag whose name ends
// in "AsFallback" says that the search reached a fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/fast_search/search_counters.h"

inline constexpr std::pair<std::string_view, std::int64_t SearchCounters::*> COUNT_FIELDS[] = {
    {"expansions", &SearchCounters::expansions},
    {"provenInert", &SearchCounters::provenInert},
    {"rememberedInert", &SearchCounters::rememberedInert},
    {"settledPassOvers", &SearchCounters::settledPassOvers},
    {"subtreesSettled", &SearchCounters::subtreesSettled},
    {"subtreeSettlesGivenUp", &SearchCounters::subtreeSettlesGivenUp},
    {"safetyProofsFailed", &SearchCounters::safetyProofsFailed},
    {"lowerBoundsShort", &SearchCounters::lowerBoundsShort},
    {"lowerBoundsTried", &SearchCounters::lowerBoundsTried},
    {"lowerBoundsFromPotentials", &SearchCounters::lowerBoundsFromPotentials},
    {"assignmentsFromNothing", &SearchCounters::assignmentsFromNothing},
    {"assignmentsFromParent", &SearchCounters::assignmentsFromParent},
    {"dearestSolves", &SearchCounters::dearestSolves},
    {"dearestSkipped", &SearchCounters::dearestSkipped},
    {"pathSolves", &SearchCounters::pathSolves},
    {"pathsFromPotentials", &SearchCounters::pathsFromPotentials},
    {"matchingsMade", &SearchCounters::matchingsMade},
    {"exactPathSearches", &SearchCounters::exactPathSearches},
    {"pathsShownExactly", &SearchCounters::pathsShownExactly},
    {"anyRouteSteps", &SearchCounters::anyRouteSteps},
    {"relaxedProblems", &SearchCounters::relaxedProblems},
    {"assignmentProblems", &SearchCounters::assignmentProblems},
};

inline constexpr std::pair<std::string_view, bool SearchCounters::*> FLAG_FIELDS[] = {
    {"tablesAsFallback", &SearchCounters::tablesAsFallback},
    {"bitsAsFallback", &SearchCounters::bitsAsFallback},
};

// The names of the fallbacks `counters` say the search reached, in the
// order of FLAG_FIELDS.
std::vector<std::string> fallbacksReached(const SearchCounters& counters);
