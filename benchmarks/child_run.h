// Runs a search in a forked child with a cut-off, so that a search that
// does not finish costs no more than the cut-off, and what the search
// touches (tables of tens of MiB) goes when the child does.
#pragma once

#include <functional>

#include "solver/fast_search/search_counters.h"
#include "test_support/search_outcome.h"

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
// outcome and the fast search's counters through a pipe; kills the child
// after `limitSeconds`. Throws when the child ends without reporting before
// the cut-off.
ChildRun runInChild(const std::function<SearchOutcome()>& search, double limitSeconds);
