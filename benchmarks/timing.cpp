/*
 * Elapsed milliseconds on the steady clock, and the median of a copied list of times, so sorting
 * leaves the caller's list unchanged.
 */
#include "benchmarks/timing.h"

#include <algorithm>

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Four sorted values {1,2,3,4} give middle 2, so the result is (2+3)/2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}
