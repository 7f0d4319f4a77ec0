// The program's run: read the problem from "input.txt", search, write the
// result to "output.txt", end normally. Every failure ends the run at once
// with its run-time error.
#pragma once

#include "runtime/int16.h"

// Never returns: the run ends with status 0 or a run-time error.
[[noreturn]] void runSolver();

// Opens both files ("output.txt" is created or emptied right after
// "input.txt" has opened), reads the city count and the cost matrix row by
// row, sets minEdgeCost, and resets the search state.
void loadProblem();

// The last step of loadProblem: bestCost to COST_INFINITY, routeCost to 0
// and all 20 visited flags to 0.
void resetSearchState();

// The search stage's seed: route[1] := 1, visited[1] := 1.
void seedRoute();

// The rule by which loadProblem finds minEdgeCost as it reads the matrix:
// a cost that is not 0 (a leg, or a diagonal or negative entry) and lies
// below minEdgeCost becomes the new minEdgeCost.
void updateMinEdgeCost(Int16 cost);

// Writes bestCost to "output.txt" and closes both channels.
void writeResult();
