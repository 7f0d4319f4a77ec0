// The search stage as the program runs it: the same depth-first order and
// the same checks as searchRoute, but whole subtrees are passed over where
// a proof shows that entering them changes nothing.
#pragma once

#include "solver/fast_search/pass_over_audit.h"
#include "solver/fast_search/search_tuning.h"

// The search stage of the run, with route[1] = 1 and visited[1] = 1 seeded:
// leaves in bestCost (or ends the run with) exactly what searchRoute(2)
// would. The tuning changes only how fast it gets there; `audit`, when
// given, hears of every subtree passed over.
void findBestRoute(const SearchTuning& tuning = SearchTuning{}, PassOverAudit audit = nullptr);
