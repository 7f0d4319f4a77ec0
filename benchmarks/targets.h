// The benchmark's targets, checked on its measurements and printed as a
// Markdown table after the figures. Each names its rows by family, fixed
// problem or the real problems; a row that is missing ends the benchmark
// with an error instead of a target passed unchecked.
#pragma once

#include "benchmarks/measured_rows.h"
#include "benchmarks/options.h"

// Prints every target and aim; returns whether every target holds (aims
// are reported, not required).
bool printTargets(const Measurements& measured, const Options& options);
