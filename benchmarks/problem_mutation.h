// Small changes to a problem, for hill-climbing toward inputs on which the
// fast search is slow.
#pragma once

#include <random>

#include "test_support/problems.h"

// `problem` with one to three entries (the diagonal included) set anew: to
// a small leg, a large leg, -1 or -2, no leg, a copy of another entry, or
// the old value moved a little. The city count stays.
Problem mutated(const Problem& problem, std::mt19937_64& random);
