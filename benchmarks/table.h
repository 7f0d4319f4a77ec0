// The benchmark's report, before its targets: how it was run, a table row
// per family or fixed problem and city count, and a table of the real
// problems, in Markdown on standard output.
#pragma once

#include <string>

#include "benchmarks/measured_rows.h"
#include "benchmarks/options.h"

// The machine's load averages, "0.52 1.77 2.19", or "unknown".
std::string loadAverage();

void printTables(const Measurements& measured, const Options& options, const std::string& startLoad);
