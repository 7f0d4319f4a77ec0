#include "solver/fast_search/settled/lagrangian_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "solver/fast_search/settled/spanning_arborescence.h"
#include "solver/fast_search/work_estimates.h"

namespace {

using Cost = std::int64_t;
// Legs are scaled so that penalties can take fractional steps in integers.
constexpr Cost SCALE = 256;
// Subtracted from forced edges so that every spanning tree that can hold
// them takes them first; far above any spread of scaled legs and penalties.
constexpr Cost FORCED_FIRST = Cost{1} << 50;
// Penalties stay within this, far from any overflow of sums of 40 terms.
constexpr Cost PENALTY_LIMIT = Cost{1} << 40;
// Deeper than any useful branch; a deeper one counts as the budget spent.
constexpr int DEPTH_LIMIT = 200;

// How the penalties move: each relaxed problem's bound is pushed towards
// the best known cost by a step that halves after `patience` steps without
// a better bound, until it is smaller than `smallestStep`. The first
// problem is given much longer than the branches, which start from their
// parent's penalties; briefly, it halves its step sooner and gives up
// sooner while still short (tunings, measured on the problems below the
// nodes of inputs near the 16-bit limit, where it saves about a quarter of
// the relaxed problems; on whole problems it would cost many more).
struct StepPlan {
    int steps;
    double firstStep;
    int patience;
    double smallestStep;
    // Gives up earlier while the bound is still this many units short.
    double earlyStep;
    Cost farShort;
};
constexpr StepPlan ROOT_STEPS{
    .steps = 1000,
    .firstStep = 2.0,
    .patience = 10,
    .smallestStep = 0.001,
    .earlyStep = 0.1,
    .farShort = SCALE,
};
constexpr StepPlan BRIEF_ROOT_STEPS{
    .steps = 1000,
    .firstStep = 1.0,
    .patience = 3,
    .smallestStep = 0.001,
    .earlyStep = 0.3,
    .farShort = SCALE,
};
constexpr StepPlan BRANCH_STEPS{
    .steps = 6,
    .firstStep = 1.0,
    .patience = 2,
    .smallestStep = 0.1,
    .earlyStep = 0.1,
    .farShort = SCALE,
};

// What a branch of the search has fixed, and the penalties it starts from.
struct Branch {
    // Bit w of excluded[v]: the leg v -> w may not be used; for symmetric
    // problems the edge {v, w} in both directions.
    CitySet excluded[MAX_CITIES];
    // Symmetric problems only: bit w of forced[v]: the edge {v, w} must be
    // used. A directed leg is forced by excluding its rivals.
    CitySet forced[MAX_CITIES];
    int forcedCount;
    Cost penalty[MAX_CITIES];
};

// The cheapest relaxed structure of a branch under its penalties.
struct Relaxed {
    Cost bound;
    // Tree edges at each city (symmetric), or legs leaving it (directed).
    int degree[MAX_CITIES];
    // The tree: each city's parent (-1 for the root), and the two edges at
    // city 1 (symmetric) or the closing leg's city (directed, ends[0]).
    int parent[MAX_CITIES];
    int ends[2];
};

// The branch recursion's stack: each level holds one child Branch (in
// split), two Relaxed and a penalty vector (in searchBranch), the
// neighbour list, and the rest of two frames. At DEPTH_LIMIT levels that
// stays within a budget that leaves half the smallest default stack the
// program meets, a Windows main thread's 1 MiB, to the walk and the host.
// (An unoptimised build uses about 1600 bytes a level, within this.)
constexpr std::size_t OTHER_FRAME_BYTES = 1024;
constexpr std::size_t BRANCH_STACK_BUDGET = 512 * 1024;
static_assert(DEPTH_LIMIT * (sizeof(Branch) + 2 * sizeof(Relaxed) + sizeof(Cost) * MAX_CITIES +
                             sizeof(int) * MAX_CITIES + OTHER_FRAME_BYTES) <=
              BRANCH_STACK_BUDGET);

struct Search {
    int cityCount;
    bool symmetric;
    // Scaled legs: leg[v][w] for v -> w, the closing leg when w is city 1;
    // only where present[v] has bit w.
    Cost leg[MAX_CITIES][MAX_CITIES];
    CitySet present[MAX_CITIES];
    // Routes are sought strictly below this cost.
    int best;
    std::int64_t relaxedProblems;
    // What one relaxed problem costs, and what they may cost in all.
    Work problemWork;
    Work workBudget;
    bool outOfBudget;
    ArborescenceWork arborescence;
    const StepPlan* rootSteps;
};

bool usable(const Search& search, const Branch& branch, int v, int w) {
    return ((search.present[v] & ~branch.excluded[v]) >> w) & 1u;
}

int degreeTarget(const Search& search) {
    return search.symmetric ? 2 : 1;
}

Cost penaltySum(const Search& search, const Branch& branch) {
    Cost total = 0;
    for (int v = 0; v < search.cityCount; ++v) total += branch.penalty[v];
    return total;
}

// Prim's tree over cities 2..n, then the two cheapest edges at city 1.
// Every route is a 1-tree, and penalties at both ends of each edge count
// out twice their sum over a route (O11).
bool relaxToOneTree(const Search& search, const Branch& branch, Relaxed& relaxed) {
    const int n = search.cityCount;
    const auto edgeCost = [&](int v, int w) {
        const bool forced = (branch.forced[v] >> w) & 1u;
        return search.leg[v][w] + branch.penalty[v] + branch.penalty[w] - (forced ? FORCED_FIRST : 0);
    };
    Cost key[MAX_CITIES];
    bool inTree[MAX_CITIES] = {};
    for (int v = 0; v < n; ++v) {
        key[v] = NO_ARC;
        relaxed.parent[v] = -1;
        relaxed.degree[v] = 0;
    }
    key[1] = 0;
    Cost total = 0;
    int forcedTaken = 0;
    for (int added = 1; added < n; ++added) {
        int next = -1;
        for (int v = 1; v < n; ++v) {
            if (!inTree[v] && key[v] < NO_ARC && (next < 0 || key[v] < key[next])) next = v;
        }
        if (next < 0) return false;
        inTree[next] = true;
        total += key[next];
        const int parent = relaxed.parent[next];
        if (parent >= 0) {
            ++relaxed.degree[next];
            ++relaxed.degree[parent];
            if ((branch.forced[next] >> parent) & 1u) ++forcedTaken;
        }
        for (int v = 1; v < n; ++v) {
            if (inTree[v] || !usable(search, branch, next, v)) continue;
            const Cost cost = edgeCost(next, v);
            if (cost < key[v]) {
                key[v] = cost;
                relaxed.parent[v] = next;
            }
        }
    }
    Cost first = NO_ARC;
    Cost second = NO_ARC;
    int firstCity = -1;
    int secondCity = -1;
    for (int v = 1; v < n; ++v) {
        if (!usable(search, branch, 0, v)) continue;
        const Cost cost = edgeCost(0, v);
        if (firstCity < 0 || cost < first) {
            second = first;
            secondCity = firstCity;
            first = cost;
            firstCity = v;
        } else if (secondCity < 0 || cost < second) {
            second = cost;
            secondCity = v;
        }
    }
    if (secondCity < 0) return false;
    forcedTaken += static_cast<int>((branch.forced[0] >> firstCity) & 1u) + ((branch.forced[0] >> secondCity) & 1u);
    if (forcedTaken != branch.forcedCount) return false;
    relaxed.degree[0] = 2;
    ++relaxed.degree[firstCity];
    ++relaxed.degree[secondCity];
    relaxed.ends[0] = firstCity;
    relaxed.ends[1] = secondCity;
    relaxed.bound = total + first + second + FORCED_FIRST * forcedTaken - 2 * penaltySum(search, branch);
    return true;
}

// The cheapest arborescence from city 1, then the cheapest closing leg;
// each leg costs its tail's penalty more. Every route is such a structure,
// and the penalties count out once their sum over a route (O11).
bool relaxToOneArborescence(Search& search, const Branch& branch, Relaxed& relaxed) {
    const int n = search.cityCount;
    auto& arcCost = search.arborescence.cost;
    for (int u = 0; u < n; ++u) {
        const CitySet allowed = search.present[u] & ~branch.excluded[u];
        for (int v = 0; v < n; ++v) {
            arcCost[u][v] = v != 0 && ((allowed >> v) & 1u) ? search.leg[u][v] + branch.penalty[u] : NO_ARC;
        }
    }
    const ArcCost tree = cheapestArborescence(search.arborescence, n, 0, relaxed.parent);
    if (tree == NO_ARC) return false;
    int closer = -1;
    Cost closing = 0;
    for (int v = 1; v < n; ++v) {
        if (!usable(search, branch, v, 0)) continue;
        const Cost cost = search.leg[v][0] + branch.penalty[v];
        if (closer < 0 || cost < closing) {
            closing = cost;
            closer = v;
        }
    }
    if (closer < 0) return false;
    std::fill_n(relaxed.degree, n, 0);
    for (int v = 1; v < n; ++v) ++relaxed.degree[relaxed.parent[v]];
    ++relaxed.degree[closer];
    relaxed.ends[0] = closer;
    relaxed.bound = tree + closing - penaltySum(search, branch);
    return true;
}

bool relax(Search& search, const Branch& branch, Relaxed& relaxed) {
    return search.symmetric ? relaxToOneTree(search, branch, relaxed) : relaxToOneArborescence(search, branch, relaxed);
}

// Every route of the branch costs at least `bound` (scaled); none below
// `best` when that is more than best - 1, since routes cost whole units
// (O11).
bool closesBranch(const Search& search, Cost bound) {
    return bound > (static_cast<Cost>(search.best) - 1) * SCALE;
}

void exclude(const Search& search, Branch& branch, int v, int w) {
    branch.excluded[v] |= cityBit(w);
    if (search.symmetric) branch.excluded[w] |= cityBit(v);
}

// Forces the edge {v, w}; a city with two forced edges can use no other.
void forceEdge(const Search& search, Branch& branch, int v, int w) {
    branch.forced[v] |= cityBit(w);
    branch.forced[w] |= cityBit(v);
    ++branch.forcedCount;
    for (const int end : {v, w}) {
        if (std::popcount(branch.forced[end]) != 2) continue;
        for (int other = 0; other < search.cityCount; ++other) {
            if (other != end && !((branch.forced[end] >> other) & 1u)) exclude(search, branch, end, other);
        }
    }
}

// Forces the leg v -> w: every other leg out of v and into w is excluded.
void forceLeg(const Search& search, Branch& branch, int v, int w) {
    for (int other = 0; other < search.cityCount; ++other) {
        if (other != w) branch.excluded[v] |= cityBit(other);
        if (other != v) branch.excluded[other] |= cityBit(w);
    }
}

// The cities joined to `city` in the relaxed structure by edges not yet
// forced, cheapest first.
int freeNeighbours(const Search& search, const Branch& branch, const Relaxed& relaxed, int city, int* neighbour) {
    const int n = search.cityCount;
    int count = 0;
    for (int v = 1; v < n; ++v) {
        if (relaxed.parent[v] == city) neighbour[count++] = v;
    }
    if (search.symmetric) {
        if (city != 0 && relaxed.parent[city] >= 0) neighbour[count++] = relaxed.parent[city];
        for (const int end : relaxed.ends) {
            if (city == 0) neighbour[count++] = end;
            if (end == city) neighbour[count++] = 0;
        }
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            if (!((branch.forced[city] >> neighbour[i]) & 1u)) neighbour[kept++] = neighbour[i];
        }
        count = kept;
    } else if (relaxed.ends[0] == city) {
        neighbour[count++] = 0;
    }
    std::sort(neighbour, neighbour + count, [&](int a, int b) { return search.leg[city][a] < search.leg[city][b]; });
    return count;
}

void searchBranch(Search& search, Branch& branch, int depth);

// Splits the branch on the edges of `city`, whose degree in `relaxed` is
// above the target. The parts together hold every route of the branch
// (O11).
void split(Search& search, const Branch& branch, const Relaxed& relaxed, int city, int depth) {
    int neighbour[MAX_CITIES];
    const int count = freeNeighbours(search, branch, relaxed, city, neighbour);
    if (count == 0) return;
    const int first = neighbour[0];
    // One child at a time, each made afresh from the branch: a level of the
    // recursion holds a single Branch.
    Branch child = branch;
    if (!search.symmetric) {
        forceLeg(search, child, city, first);
        searchBranch(search, child, depth + 1);
    } else if (std::popcount(branch.forced[city]) == 0 && count >= 2) {
        const int second = neighbour[1];
        forceEdge(search, child, city, first);
        forceEdge(search, child, city, second);
        searchBranch(search, child, depth + 1);
        child = branch;
        forceEdge(search, child, city, first);
        exclude(search, child, city, second);
        searchBranch(search, child, depth + 1);
    } else {
        forceEdge(search, child, city, first);
        searchBranch(search, child, depth + 1);
    }
    child = branch;
    exclude(search, child, city, first);
    searchBranch(search, child, depth + 1);
}

void searchBranch(Search& search, Branch& branch, int depth) {
    if (search.outOfBudget) return;
    if (depth > DEPTH_LIMIT) {
        search.outOfBudget = true;
        return;
    }
    const int n = search.cityCount;
    const int target = degreeTarget(search);
    const StepPlan& plan = depth == 0 ? *search.rootSteps : BRANCH_STEPS;
    Relaxed relaxed;
    Relaxed strongest{};
    Cost strongestPenalty[MAX_CITIES];
    bool any = false;
    double step = plan.firstStep;
    int sinceBetter = 0;
    for (int round = 0; round < plan.steps; ++round) {
        if (++search.relaxedProblems * search.problemWork > search.workBudget) {
            search.outOfBudget = true;
            return;
        }
        if (!relax(search, branch, relaxed)) return;
        if (closesBranch(search, relaxed.bound)) return;
        if (!any || relaxed.bound > strongest.bound) {
            any = true;
            strongest = relaxed;
            std::copy_n(branch.penalty, n, strongestPenalty);
            sinceBetter = 0;
        } else if (++sinceBetter >= plan.patience) {
            step /= 2;
            sinceBetter = 0;
        }
        Cost squaredLength = 0;
        for (int v = 0; v < n; ++v) squaredLength += (relaxed.degree[v] - target) * (relaxed.degree[v] - target);
        if (squaredLength == 0) {
            // The structure is a route, the cheapest of the branch: its
            // bound is its cost, since every penalty counts out again (O11).
            search.best = static_cast<int>(relaxed.bound / SCALE);
            return;
        }
        const Cost gap = static_cast<Cost>(search.best) * SCALE - relaxed.bound;
        const Cost shortBy = (static_cast<Cost>(search.best) - 1) * SCALE - strongest.bound;
        if (step < plan.smallestStep || (step < plan.earlyStep && shortBy >= plan.farShort)) break;
        const double move = step * static_cast<double>(gap) / static_cast<double>(squaredLength);
        for (int v = 0; v < n; ++v) {
            const Cost change = std::llround(move * (relaxed.degree[v] - target));
            branch.penalty[v] = std::clamp(branch.penalty[v] + change, -PENALTY_LIMIT, PENALTY_LIMIT);
        }
    }
    std::copy_n(strongestPenalty, n, branch.penalty);
    int city = -1;
    for (int v = 0; v < n; ++v) {
        if (strongest.degree[v] > target && (city < 0 || strongest.degree[v] > strongest.degree[city])) city = v;
    }
    if (city >= 0) split(search, branch, strongest, city, depth);
}

}  // namespace

LagrangianOutcome cheapestRouteByLagrangianBounds(const RouteMatrix& matrix, int limit, Work workBudget,
                                                  FirstBound firstBound) {
    Search search;
    search.rootSteps = firstBound == FirstBound::thorough ? &ROOT_STEPS : &BRIEF_ROOT_STEPS;
    const int n = matrix.cityCount;
    search.cityCount = n;
    for (int v = 0; v < n; ++v) {
        search.present[v] = 0;
        for (int w = 0; w < n; ++w) {
            const int leg = routeLeg(matrix, v, w);
            search.leg[v][w] = leg * SCALE;
            if (leg != NO_LEG && v != w) search.present[v] |= cityBit(w);
        }
    }
    // Two cities make a route of one edge used twice, which no 1-tree holds.
    search.symmetric = n >= 3 && legsAreSymmetric(matrix);
    search.best = limit;
    search.relaxedProblems = 0;
    search.problemWork = search.symmetric ? oneTreeWork(n) : oneArborescenceWork(n);
    search.workBudget = workBudget;
    search.outOfBudget = false;
    Branch root{};
    searchBranch(search, root, 0);
    return LagrangianOutcome{
        .cheapest = search.best,
        .finished = !search.outOfBudget,
        .relaxedProblems = search.relaxedProblems,
        .relaxation = search.symmetric ? Relaxation::oneTrees : Relaxation::oneArborescences,
    };
}
