// Wall-clock times in milliseconds by a steady clock, and their median: what
// the benchmark and the hunt for slow inputs report.
#pragma once

#include <chrono>
#include <limits>
#include <vector>

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start);

// The time recorded for a run killed at its cut-off: longer than any other.
inline constexpr double CUT_OFF = std::numeric_limits<double>::infinity();

// The median (the mean of the middle two for an even count); NaN for none.
double median(std::vector<double> values);
