// A problem as the tests, fuzz targets and benchmark build it (the city
// count and the cost matrix), the bytes of an "input.txt" that holds it, and
// the fixed problems they share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Problem {
    std::int16_t cityCount;
    // cityCount x cityCount costs, row by row (empty when cityCount <= 0).
    std::vector<std::int16_t> costs;
};

// The bytes of an "input.txt" that holds `problem`: the city count on a line
// of its own, then one line per row with the costs between blanks.
std::string inputText(const Problem& problem);

// `cityCount` cities, the leg from city i to city j (numbered from 1)
// costing cost(i, j), which must lie in -32768..32767.
Problem matrixOf(int cityCount, const std::function<int(int, int)>& cost);

// The worked example of four cities; its cheapest route, 1-2-4-3-1, costs 35.
Problem fourCities();

// 20 cities whose cheapest route is the chain 1-2-...-20-1 of legs costing 1
// (result 20); every other leg costs 1000.
Problem twentyCityChain();

// `cityCount` cities with every leg between two different cities costing
// `leg`, and a zero diagonal.
Problem everyLegEqual(int cityCount, std::int16_t leg);

// `cityCount` (2 to 20) cities with every leg costing 1638, so that every
// route costs cityCount * 1638 (32760 at 20 cities) and no partial route is
// ever pruned, except the leg from `city` back to city 1, raised so that a
// route ending in `city` passes 32767 by `excess`. In lexicographic order the
// first such route comes late: for city 2 it is 1-3-4-...-n-2, after the
// (n - 2)! routes that begin 1-2 and the (n - 3)! that begin 1-3-2, at 20
// cities after 18! others.
Problem raisedClosingLeg(int cityCount, int city, int excess);
