#include "solver/fast_search/settled/assignment_search.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "solver/fast_search/assignment_problem.h"
#include "solver/fast_search/sentinels.h"

namespace {

// Deeper than any useful branch; a deeper one counts as the budget spent.
constexpr int DEPTH_LIMIT = 120;

// Each level of the branch recursion holds one part's problem and a frame
// of a few hundred bytes; at DEPTH_LIMIT levels that stays within the same
// half of a Windows main thread's 1 MiB stack that the Lagrangian search
// keeps to (the two never run at once).
constexpr std::size_t OTHER_FRAME_BYTES = 512;
constexpr std::size_t BRANCH_STACK_BUDGET = 512 * 1024;
static_assert(DEPTH_LIMIT * (sizeof(AssignmentProblem) + OTHER_FRAME_BYTES) <= BRANCH_STACK_BUDGET);

// Every part is solved from its branch's potentials, which each augmenting
// path moves by at most one path of forbidden pairings: along DEPTH_LIMIT
// levels they stay far within the solver's slack.
static_assert(DEPTH_LIMIT * (MAX_CITIES + 2) * std::int64_t{FORBIDDEN_PAIRING} < UNREACHED / 4);

// Row and column r + 1 of the problem are city r: the column of city 1 is
// the closing leg, shifted by `shift` so that none is negative; every
// assignment uses it once, so every cost is `shift` less than the cost it
// stands for.
struct Search {
    // Whether a route may leave cities out.
    bool leavesOut;
    int shift;
    // Routes are sought strictly below this cost.
    int best;
    std::int64_t problems;
    Work work;
    Work workBudget;
    bool outOfBudget;
};

// The cost an assignment stands for: where it pairs a missing leg, more
// than NO_PATH, above every limit, as a forbidden pairing alone is.
int routeCostOf(const Search& search, const AssignmentProblem& problem) {
    return pairedCost(problem) + search.shift;
}
static_assert(FORBIDDEN_PAIRING - 32768 > NO_PATH);

// The rows of one subtour of the solved problem that the branch does not
// force yet, in the order the subtour runs, and their number: of the
// subtours, the one with the fewest of them, the fewest parts to split
// into. Zero where the assignment is a route: its cycle through city 1
// holds every city, or every other cycle is a city left out.
int subtourToSplit(const Search& search, const AssignmentProblem& problem, CitySet forcedRows, int* rows) {
    const int k = problem.order;
    int successor[MAX_CITIES + 1];
    for (int column = 1; column <= k; ++column) successor[problem.rowOfColumn[column]] = column;
    bool seen[MAX_CITIES + 1] = {};
    int fewest = 0;
    for (int start = 1; start <= k; ++start) {
        if (seen[start]) continue;
        int length = 0;
        int free = 0;
        int candidate[MAX_CITIES];
        for (int row = start; !seen[row]; row = successor[row]) {
            seen[row] = true;
            ++length;
            if (!((forcedRows >> row) & 1u)) candidate[free++] = row;
        }
        // A city left out pairs with itself; the cycle through city 1 is
        // the route where cities may be left out, so none is a subtour.
        if (length == 1 || (start == 1 && (search.leavesOut || length == k))) continue;
        // Forced legs are paired in every part and never all those of a
        // cycle: each part forbids a leg of the subtour it forces legs of.
        assert(free > 0);
        if (fewest == 0 || free < fewest) {
            fewest = free;
            std::copy_n(candidate, free, rows);
        }
    }
    return fewest;
}

void searchBranch(Search& search, const AssignmentProblem& problem, CitySet forcedRows, int depth);

// Splits the branch on the legs of its subtour, given by their rows, each
// leaving for the column it is paired with: part i forces the legs before
// the i-th and forbids the i-th, whose row is then placed again. The parts
// together hold every route of the branch (O18).
void split(Search& search, const AssignmentProblem& problem, CitySet forcedRows, const int* rows, int count,
           int depth) {
    int columnOf[MAX_CITIES + 1];
    for (int column = 1; column <= problem.order; ++column) columnOf[problem.rowOfColumn[column]] = column;
    const int k = problem.order;
    // One part at a time, each made afresh from the branch: a level of the
    // recursion holds a single problem.
    AssignmentProblem part;
    for (int i = 0; i < count && !search.outOfBudget; ++i) {
        part = problem;
        CitySet partForced = forcedRows;
        for (int j = 0; j < i; ++j) {
            // Forcing row -> column: every other pairing of the row and the
            // column is forbidden. None of them is paired, so the pairing
            // stays optimal and the potentials hold.
            const int row = rows[j];
            const int column = columnOf[row];
            for (int other = 1; other <= k; ++other) {
                if (other != column) part.pairCost[row][other] = FORBIDDEN_PAIRING;
                if (other != row) part.pairCost[other][column] = FORBIDDEN_PAIRING;
            }
            partForced |= CitySet{1} << row;
        }
        const int row = rows[i];
        const int column = columnOf[row];
        part.pairCost[row][column] = FORBIDDEN_PAIRING;
        part.rowOfColumn[column] = 0;
        ++search.problems;
        search.work += assignmentFromSolvedWork(k);
        if (search.work > search.workBudget) {
            search.outOfBudget = true;
            return;
        }
        placeRow(part, row);
        searchBranch(search, part, partForced, depth + 1);
    }
}

// The branch whose problem is solved: closed where its bound reaches the
// best cost, the cheapest route of the branch where its assignment is one,
// else split.
void searchBranch(Search& search, const AssignmentProblem& problem, CitySet forcedRows, int depth) {
    if (search.outOfBudget) return;
    if (depth > DEPTH_LIMIT) {
        search.outOfBudget = true;
        return;
    }
    const int cost = routeCostOf(search, problem);
    // Routes cost whole units: none below `best` where the bound reaches
    // it, as it does where the bound needs a missing leg (O18).
    if (cost >= search.best) return;
    int rows[MAX_CITIES];
    const int count = subtourToSplit(search, problem, forcedRows, rows);
    if (count == 0) {
        search.best = cost;
        return;
    }
    split(search, problem, forcedRows, rows, count, depth);
}

}  // namespace

AssignmentSearchOutcome cheapestRouteByAssignments(const RouteMatrix& matrix, int limit, Work workBudget,
                                                   const int* leftOutCost) {
    const int n = matrix.cityCount;
    assert(n >= 2 && n <= MAX_CITIES && limit <= NO_PATH);
    Search search{};
    search.leavesOut = leftOutCost != nullptr;
    search.best = limit;
    search.workBudget = workBudget;
    for (int v = 1; v < n; ++v) {
        if (matrix.closingLeg[v] != NO_LEG) search.shift = std::min(search.shift, matrix.closingLeg[v]);
    }
    AssignmentProblem problem;
    problem.order = n;
    for (int v = 0; v < n; ++v) {
        for (int w = 0; w < n; ++w) {
            const int leg = routeLeg(matrix, v, w);
            problem.pairCost[v + 1][w + 1] =
                v == w || leg == NO_LEG ? FORBIDDEN_PAIRING : (w == 0 ? leg - search.shift : leg);
        }
        if (v > 0 && search.leavesOut) {
            assert(leftOutCost[v] >= 0 && leftOutCost[v] <= 65535);
            problem.pairCost[v + 1][v + 1] = leftOutCost[v];
        }
    }
    search.problems = 1;
    search.work = assignmentWork(n);
    if (search.work > workBudget) {
        search.outOfBudget = true;
    } else {
        solveAssignment(problem);
        searchBranch(search, problem, 0, 0);
    }
    return AssignmentSearchOutcome{
        .cheapest = search.best,
        .finished = !search.outOfBudget,
        .problems = search.problems,
        .work = search.work,
    };
}
