#include "solver/fast_search/settled/spanning_arborescence.h"

#include <algorithm>

namespace {

enum : std::uint8_t { UNSEEN, ON_PATH, REACHES_ROOT };

// The original arc behind the cheapest arc from a to b.
int tailOf(const ArborescenceWork& work, int a, int b) {
    return a < work.vertexCount && b < work.vertexCount ? a : work.arcTail[a][b];
}

int headOf(const ArborescenceWork& work, int a, int b) {
    return a < work.vertexCount && b < work.vertexCount ? b : work.arcHead[a][b];
}

// The member of the merged vertex `merged` that holds the original vertex v.
int memberHolding(const ArborescenceWork& work, int merged, int v) {
    int member = v;
    while (work.mergedInto[member] != merged) member = work.mergedInto[member];
    return member;
}

// Gives every original vertex inside `vertex` its incoming arc, when
// `vertex` is entered by the original arc tail -> head: the member that
// holds `head` takes that arc, every other member keeps the arc it took on
// the cycle.
void openMerged(const ArborescenceWork& work, int vertexCount, int vertex, int tail, int head, int* parent) {
    int stackVertex[2 * ArborescenceWork::MAX_VERTICES];
    int stackTail[2 * ArborescenceWork::MAX_VERTICES];
    int stackHead[2 * ArborescenceWork::MAX_VERTICES];
    int top = 0;
    stackVertex[top] = vertex;
    stackTail[top] = tail;
    stackHead[top] = head;
    ++top;
    while (top > 0) {
        --top;
        const int current = stackVertex[top];
        const int enteringTail = stackTail[top];
        const int enteringHead = stackHead[top];
        if (current < vertexCount) {
            parent[current] = enteringTail;
            continue;
        }
        const int entered = memberHolding(work, current, enteringHead);
        for (int member = work.firstMember[current]; member >= 0; member = work.nextMember[member]) {
            stackVertex[top] = member;
            stackTail[top] = member == entered ? enteringTail : work.chosenTail[member];
            stackHead[top] = member == entered ? enteringHead : work.chosenHead[member];
            ++top;
        }
    }
}

// Merges the cycle path[start..length-1] into the new vertex `merged`.
void mergeCycle(ArborescenceWork& work, const int* path, int start, int length, int merged) {
    work.mergedInto[merged] = -1;
    work.state[merged] = UNSEEN;
    work.firstMember[merged] = -1;
    for (int i = start; i < length; ++i) {
        const int member = path[i];
        work.mergedInto[member] = merged;
        work.nextMember[member] = work.firstMember[merged];
        work.firstMember[merged] = member;
    }
    int kept = 0;
    for (int i = 0; i < work.inPlayCount; ++i) {
        const int b = work.inPlay[i];
        if (work.mergedInto[b] != merged) work.inPlay[kept++] = b;
    }
    work.inPlayCount = kept;
    for (int i = 0; i < kept; ++i) {
        const int b = work.inPlay[i];
        ArcCost cheapestIn = NO_ARC;
        ArcCost cheapestOut = NO_ARC;
        int inMember = -1;
        int outMember = -1;
        // Selects rather than branches: which member wins follows the
        // costs, which no branch predictor foresees.
        for (int j = start; j < length; ++j) {
            const int member = path[j];
            // Entering the cycle at `member` replaces the cycle arc into it.
            const ArcCost in = work.cost[b][member];
            const ArcCost replacing = in < NO_ARC ? in - work.chosenCost[member] : NO_ARC;
            const bool cheaperIn = replacing < cheapestIn;
            cheapestIn = cheaperIn ? replacing : cheapestIn;
            inMember = cheaperIn ? member : inMember;
            const ArcCost out = work.cost[member][b];
            const bool cheaperOut = out < cheapestOut;
            cheapestOut = cheaperOut ? out : cheapestOut;
            outMember = cheaperOut ? member : outMember;
        }
        work.cost[b][merged] = cheapestIn;
        if (inMember >= 0) {
            work.arcTail[b][merged] = static_cast<std::uint8_t>(tailOf(work, b, inMember));
            work.arcHead[b][merged] = static_cast<std::uint8_t>(headOf(work, b, inMember));
        }
        work.cost[merged][b] = cheapestOut;
        if (outMember >= 0) {
            work.arcTail[merged][b] = static_cast<std::uint8_t>(tailOf(work, outMember, b));
            work.arcHead[merged][b] = static_cast<std::uint8_t>(headOf(work, outMember, b));
        }
    }
    work.cost[merged][merged] = NO_ARC;
    work.inPlay[work.inPlayCount++] = merged;
}

}  // namespace

ArcCost cheapestArborescence(ArborescenceWork& work, int vertexCount, int root, int* parent) {
    const int k = vertexCount;
    work.vertexCount = k;
    for (int v = 0; v < k; ++v) work.cost[v][v] = NO_ARC;
    work.inPlayCount = 0;
    for (int v = 0; v < k; ++v) {
        work.inPlay[work.inPlayCount++] = v;
        work.mergedInto[v] = -1;
        work.state[v] = UNSEEN;
    }
    work.state[root] = REACHES_ROOT;
    // An original vertex's cheapest incoming arc is the same whatever has
    // been merged around it: a merged vertex's arc into it is the cheapest
    // of its members'. So each is found at once, a row at a time.
    ArcCost cheapestInto[MAX_CITIES];
    int cheapestFrom[MAX_CITIES];
    std::fill_n(cheapestInto, k, NO_ARC);
    std::fill_n(cheapestFrom, k, -1);
    for (int u = 0; u < k; ++u) {
        for (int v = 0; v < k; ++v) {
            const bool cheaper = work.cost[u][v] < cheapestInto[v];
            cheapestInto[v] = cheaper ? work.cost[u][v] : cheapestInto[v];
            cheapestFrom[v] = cheaper ? u : cheapestFrom[v];
        }
    }
    int nextVertex = k;
    int path[ArborescenceWork::MAX_VERTICES];
    for (int start = 0; start < k; ++start) {
        if (work.state[start] != UNSEEN) continue;
        // Follow cheapest incoming arcs backwards from `start` until they
        // reach a vertex known to reach the root, or close a cycle.
        int length = 0;
        int vertex = start;
        for (;;) {
            work.state[vertex] = ON_PATH;
            path[length++] = vertex;
            ArcCost cheapest = NO_ARC;
            int from = -1;
            if (vertex < k) {
                if (cheapestFrom[vertex] < 0) return NO_ARC;
                cheapest = cheapestInto[vertex];
                from = cheapestFrom[vertex];
                work.chosenTail[vertex] = static_cast<std::uint8_t>(from);
                work.chosenHead[vertex] = static_cast<std::uint8_t>(vertex);
                while (work.mergedInto[from] >= 0) from = work.mergedInto[from];
            } else {
                for (int i = 0; i < work.inPlayCount; ++i) {
                    const int u = work.inPlay[i];
                    if (u != vertex && work.cost[u][vertex] < cheapest) {
                        cheapest = work.cost[u][vertex];
                        from = u;
                    }
                }
                if (from < 0) return NO_ARC;
                work.chosenTail[vertex] = static_cast<std::uint8_t>(tailOf(work, from, vertex));
                work.chosenHead[vertex] = static_cast<std::uint8_t>(headOf(work, from, vertex));
            }
            work.chosenCost[vertex] = cheapest;
            if (work.state[from] == REACHES_ROOT) {
                for (int i = 0; i < length; ++i) work.state[path[i]] = REACHES_ROOT;
                break;
            }
            if (work.state[from] == UNSEEN) {
                vertex = from;
                continue;
            }
            int cycleStart = length - 1;
            while (path[cycleStart] != from) --cycleStart;
            const int merged = nextVertex++;
            mergeCycle(work, path, cycleStart, length, merged);
            length = cycleStart;
            vertex = merged;
        }
    }
    for (int i = 0; i < work.inPlayCount; ++i) {
        const int vertex = work.inPlay[i];
        if (vertex != root) openMerged(work, k, vertex, work.chosenTail[vertex], work.chosenHead[vertex], parent);
    }
    parent[root] = -1;
    ArcCost total = 0;
    for (int v = 0; v < k; ++v) {
        if (v != root) total += work.cost[parent[v]][v];
    }
    return total;
}
