/*
 * Reduces the gathered Measurements to the figures that the tables and targets read. It summarises
 * each row over its problems' program times, looks up a row by source and city count, and scales
 * times by the median of the empty runs.
 */
#include "benchmarks/measured_rows.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "benchmarks/timing.h"

double programMedian(const Row& row) {
    std::vector<double> medians;
    // CUT_OFF medians go in like any other time.
    for (const ProblemFigures& p : row.problems) medians.push_back(p.program.medianMilliseconds);
    return median(medians);
}

double programWorst(const Row& row) {
    // Starting from 0, an empty row gives 0.
    double worst = 0;
    for (const ProblemFigures& p : row.problems) worst = std::max(worst, p.program.medianMilliseconds);
    return worst;
}

long unexpectedOutcomes(const Row& row) {
    long unexpected = 0;
    // Only kept problems have expected outcomes; for other rows this list is empty and the count
    // is 0.
    for (std::size_t k = 0; k < row.expectedOutcomes.size(); ++k) {
        if (row.problems[k].program.outcome != row.expectedOutcomes[k]) ++unexpected;
    }
    return unexpected;
}

long peakKiB(const Row& row) {
    long peak = 0;
    for (const ProblemFigures& p : row.problems) peak = std::max(peak, p.program.peakKiB);
    return peak;
}

const Row* findRow(const Measurements& measured, const ProblemSource& source, int cities) {
    for (const Row& row : measured.rows) {
        // The first row matching both source and city count wins.
        if (row.source == source && row.cities == cities) return &row;
    }
    return nullptr;
}

const Row& rowOf(const Measurements& measured, const ProblemSource& source, int cities) {
    if (const Row* row = findRow(measured, source, cities)) return *row;
    throw std::runtime_error("no row for " + sourceName(source) + " at " + std::to_string(cities) + " cities");
}

double multipleOfEmpty(double milliseconds, const Measurements& measured) {
    // For example, 30 ms against an empty-run median of 12 ms gives 2.5.
    return milliseconds / median(measured.empty.milliseconds);
}

RealSummary summarizeRealProblems(const Measurements& measured) {
    // Checked first, since front() below needs at least one problem.
    if (measured.realProblems.empty()) throw std::runtime_error("no real problems measured");
    std::vector<double> multiples;
    const RealFigures* slowest = &measured.realProblems.front();
    for (const RealFigures& real : measured.realProblems) {
        multiples.push_back(multipleOfEmpty(real.program.medianMilliseconds, measured));
        // The comparison is strictly greater, so among equal medians the earliest problem stays
        // the slowest.
        if (real.program.medianMilliseconds > slowest->program.medianMilliseconds) slowest = &real;
    }
    return RealSummary{median(multiples), multipleOfEmpty(slowest->program.medianMilliseconds, measured), slowest};
}
