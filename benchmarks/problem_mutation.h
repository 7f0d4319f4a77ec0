// Small changes to a problem, for hill-climbing toward inputs on which the
// fast search is slow.
#pragma once

#include <random>

#include "test_support/problems.h"

// `problem` changed a little; the city count stays. In two changes of
// three, one to three entries (the diagonal included) are set anew: to a
// small leg, a large leg, -1 or -2, no leg, a copy of another entry, or the
// old value moved a little. Otherwise one to three legs are removed, each
// with the leg the other way half the time, so that a network thins out
// toward one without a closed route.
Problem mutated(const Problem& problem, std::mt19937_64& random);
