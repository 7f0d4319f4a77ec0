/*
 * Turns the measurements into one figure per row, plus one for the real problems, and writes them
 * as space-separated lines under a comment header; it also reads such a file back for comparison.
 * Reading skips empty lines and lines starting with '#', and demands exactly four fields a line.
 * Both multiples are parsed by multipleFrom, which accepts a field only when std::stod consumes
 * all of it.
 */
#include "benchmarks/saved_figures.h"

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* HEADER =
    "# search-benchmark figures: row, cities, median and largest program time as multiples of the empty run";

double multipleFrom(const std::string& text, const std::string& file) {
    std::size_t end = 0;
    double value = 0;
    try {
        value = std::stod(text, &end);
    } catch (const std::logic_error&) {
        end = 0;
    }
    // end stays 0 when stod throws (no number, or out of range), and falls short of the field's
    // size on trailing text: "1.5x" is refused, not read as 1.5.
    if (end == 0 || end != text.size()) throw std::runtime_error(file + ": not a multiple: " + text);
    return value;
}

}  // namespace

std::vector<SavedFigure> figuresOf(const Measurements& measured) {
    std::vector<SavedFigure> figures;
    for (const Row& row : measured.rows) {
        figures.push_back(SavedFigure{sourceName(row.source), row.cities, multipleOfEmpty(programMedian(row), measured),
                                      multipleOfEmpty(programWorst(row), measured)});
    }
    if (!measured.realProblems.empty()) {
        const RealSummary summary = summarizeRealProblems(measured);
        // The real problems take 0 as their cities, the key they are looked up by together with
        // REAL_PROBLEMS.
        figures.push_back(SavedFigure{REAL_PROBLEMS, 0, summary.medianMultiple, summary.largestMultiple});
    }
    return figures;
}

void saveFigures(const std::vector<SavedFigure>& figures, const std::string& file) {
    std::ofstream out(file);
    out << HEADER << '\n';
    for (const SavedFigure& figure : figures) {
        out << figure.name << ' ' << figure.cities << ' ' << figure.medianMultiple << ' ' << figure.worstMultiple
            << '\n';
    }
    if (!out.flush()) throw std::runtime_error("cannot write the figures to " + file);
}

std::vector<SavedFigure> readFigures(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the figures in " + file);
    std::vector<SavedFigure> figures;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        // Multiples as text, so that a cut-off run's "inf" reads back.
        std::istringstream fields(line);
        SavedFigure figure;
        std::string median;
        std::string worst;
        std::string rest;
        // Reading a fifth field successfully means the line has too many, so "a 10 1.2 1.5 x" is
        // refused.
        if (!(fields >> figure.name >> figure.cities >> median >> worst) || fields >> rest) {
            throw std::runtime_error(file + ": not a line of figures: " + line);
        }
        figure.medianMultiple = multipleFrom(median, file);
        figure.worstMultiple = multipleFrom(worst, file);
        figures.push_back(figure);
    }
    return figures;
}
