// Whether every path through given cities costs at least, or at most, a
// limit, decided exactly: the path is a closed route of a problem of its
// own, whose cheapest route a branch and bound finds: on Lagrangian bounds
// (O11) or, where the path may leave cities out, on assignment bounds
// (O18). For the safety proofs below a node, where the assignment bounds
// on such a path fall short (O10): they pair legs that make no single path.
//
// Cost: O(k^2) per problem for k cities, at most what the given number of
// relaxed problems costs.
#pragma once

#include <cstdint>

#include "solver/city_set.h"
#include "solver/fast_search/route_matrix.h"
#include "solver/fast_search/work_estimates.h"

// What the searches for paths did, for the counters and the walk's budget.
struct PathSearchCost {
    std::int64_t relaxedProblems;
    std::int64_t assignmentProblems;
    Work work;
};

// Whether every path of inner legs of `matrix` that leaves `from`, passes
// once through each city of `through` and ends at `to` costs at least
// `limit` (`through` holds none of `from`, `to` and city 1; `to` is not
// city 1): true only where the branch and bound shows it within
// `problemBudget` relaxed problems, false where a cheaper path exists or
// the budget runs out first. Adds what it did to `cost`.
bool everyPathCostsAtLeast(const RouteMatrix& matrix, int from, CitySet through, int to, int limit, int problemBudget,
                           PathSearchCost& cost);

// Whether every path of inner legs of `matrix` that leaves `from` and
// passes once through each city of `cities` (which holds neither `from` nor
// city 1), ending at any of them, costs at most `ceiling`: true only where
// the branch and bound shows it within `problemBudget` relaxed problems,
// on the same paths with each leg turned into a constant less it, so that
// the dearest are the cheapest. Adds what it did to `cost`.
bool everyFullPathCostsAtMost(const RouteMatrix& matrix, int from, CitySet cities, int ceiling, int problemBudget,
                              PathSearchCost& cost);

// Whether every path of inner legs of `matrix` of at least one leg that
// leaves `from` and passes at most once through each city of `cities`
// (which holds neither `from` nor city 1), ending at any of them, costs at
// most `ceiling` with `perCityLeftOut` (0 to 32767) added for each city of
// `cities` it leaves out: the same, on the branch and bound on assignment
// bounds that may leave cities out (O18), within what `problemBudget`
// relaxed problems cost.
bool everyPathFromCostsAtMost(const RouteMatrix& matrix, int from, CitySet cities, int ceiling, int perCityLeftOut,
                              int problemBudget, PathSearchCost& cost);
