// Runs a search in a forked child with a cut-off, so that a search that
// does not finish costs no more than the cut-off, and what the search
// touches (tables of tens of MiB) goes when the child does.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "solver/fast_search/search_counters.h"
#include "test_support/problems.h"
#include "test_support/search_outcome.h"

// Runs `fill` in a forked child, which passes it `size` bytes to fill and
// sends them back through a pipe into `report`; kills the child after
// `limitSeconds`. Says whether the child reported in time. Throws when the
// child ends without reporting before the cut-off (or `fill` throws there).
bool reportFromChild(const std::function<void(void* report)>& fill, void* report, std::size_t size,
                     double limitSeconds);

// What `work`, run in a forked child, returned, or nothing when it was cut
// off after `limitSeconds`.
template <typename Report>
std::optional<Report> runForReport(const std::function<Report()>& work, double limitSeconds) {
    static_assert(std::is_trivially_copyable_v<Report>, "a report crosses the pipe as bytes");
    Report report{};
    const auto fill = [&work](void* into) { *static_cast<Report*>(into) = work(); };
    if (!reportFromChild(fill, &report, sizeof report, limitSeconds)) return std::nullopt;
    return report;
}

struct ChildRun {
    bool finished;  // false: killed at the cut-off
    // The search's own time, measured in the child; 0 when cut off.
    double milliseconds;
    SearchOutcome outcome;
    // lastSearchCounters() after the search: what the fast search did, when
    // `search` ran it (zero when cut off).
    SearchCounters counters;
};

// Runs `search` in a forked child, which times it and reports the time, the
// outcome and the fast search's counters; kills the child after
// `limitSeconds`.
ChildRun runInChild(const std::function<SearchOutcome()>& search, double limitSeconds);

// The fast search as the program runs it, with every subtree it passes over
// walked by the plain search too (solveAudited), in a forked child.
struct AuditRun {
    bool finished;  // false: killed at the cut-off
    double milliseconds;
    SearchOutcome outcome;
    AuditFindings findings;
};
AuditRun runAuditInChild(const Problem& problem, double limitSeconds);

// The cut-off of one run of the yardstick (heldKarpCheapestRoute): long
// enough for it at 20 cities on a busy machine.
inline constexpr double HELD_KARP_LIMIT_SECONDS = 60;
