// The program's run: read the problem from "input.txt", search, write the
// result to "output.txt", end normally. Every failure ends the run at once
// with its run-time error.
#pragma once

// Never returns: the run ends with status 0 or a run-time error.
[[noreturn]] void runSolver();

// Opens both files ("output.txt" is created or emptied right after
// "input.txt" has opened), reads the city count and the cost matrix row by
// row, sets minEdgeCost, and resets the search state.
void loadProblem();

// Writes bestCost to "output.txt" and closes both channels.
void writeResult();
