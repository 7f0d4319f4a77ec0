// The draws the generated problems are made of.
#pragma once

#include <random>

// A whole number from lo to hi, both included.
inline int uniform(std::mt19937_64& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

// True with probability p.
inline bool chance(std::mt19937_64& random, double p) {
    return std::bernoulli_distribution(p)(random);
}
