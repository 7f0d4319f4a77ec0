// The yardstick: the cheapest closed route by the textbook dynamic program
// over (set of visited cities, last city), as a user who needs the answer
// would write it, with the program's rules for legs: inner legs positive,
// the closing leg nonzero (it may be negative). No run-time checks, no
// order: only the figure. The benchmark times it; the hunt for slow inputs
// and the tests check the searches against it where no check can fail.
#pragma once

#include "test_support/problems.h"

// The least cost of a closed route, or 32767 when there is none or the
// least is 32767 or more. Time about 2^(n-1) x (n-1)^2 steps; memory
// 2^(n-1) x (n-1) ints, 38 MiB at 20 cities.
int heldKarpCheapestRoute(const Problem& problem);

// Whether no sum or product that the plain search forms on `problem` can
// leave -32768..32767, by a test that is sufficient, not necessary. With n
// cities, L the largest leg off the diagonal (0 if none is positive), C the
// largest closing leg (into city 1; 0 if none is positive) and m the
// smallest nonzero cost (32767 if there is none), it holds when
//   (n - 1) x L + C + (n - 1) x max(m, 0) <= 32767 and
//   (n - 1) x min(m, 0) >= -32768.
// The route cost is a sum of at most n - 1 positive inner legs, so it lies
// in 0..(n - 1) x L, and closing it adds a leg of at most C (a negative
// closing leg cannot take a nonnegative cost below -32768); the bound is
// (cities still to place, 1..n - 1) x m plus a route cost of at most
// n - 2 legs. Where it holds the plain search fails no check, and its
// result, the cheapest route below 32767 (its bound never prunes a route
// cheaper than the best), is heldKarpCheapestRoute's.
bool noSumCanOverflow(const Problem& problem);
