// The yardstick: the cheapest closed route by the textbook dynamic program
// over (set of visited cities, last city), as a user who needs the answer
// would write it, with the program's rules for legs: inner legs positive,
// the closing leg nonzero (it may be negative). No run-time checks, no
// order: only the figure.
#pragma once

#include "test_support/problems.h"

// The least cost of a closed route, or 32767 when there is none or the
// least is 32767 or more. Time about 2^(n-1) x (n-1)^2 steps; memory
// 2^(n-1) x (n-1) ints, 38 MiB at 20 cities.
int heldKarpCheapestRoute(const Problem& problem);
