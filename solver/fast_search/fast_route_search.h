// The search stage as the program runs it: the same depth-first order and
// the same checks as searchRoute, but whole subtrees are passed over where
// a proof shows that entering them changes nothing.
#pragma once

#include "solver/fast_search/pass_over_audit.h"
#include "solver/fast_search/search_counters.h"
#include "solver/fast_search/search_tuning.h"

// The search stage of the run, with route[1] = 1 and visited[1] = 1 seeded:
// leaves in bestCost (or ends the run with) exactly what searchRoute(2)
// would. The tuning changes only how fast it gets there; `audit`, when
// given, hears of every subtree passed over.
void findBestRoute(const SearchTuning& tuning = PROGRAM_TUNING, PassOverAudit audit = nullptr);

// The cheapest closed route of the loaded problem (at least two cities)
// below 32767, or 32767, found by the settled stage alone as if no check
// could fail, set up as findBestRoute sets up: for tests and timing.
int cheapestRouteOfLoadedProblem(const SearchTuning& tuning = PROGRAM_TUNING);

// What the last of the two above did; zero before either has set up.
SearchCounters lastSearchCounters();
