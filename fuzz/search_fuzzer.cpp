// findBestRoute, the search stage of the program, against the plain
// depth-first searchRoute(2) on fuzzer-made problems of up to 10 cities: the
// outcomes (result, or error code and failing check) must be identical,
// and every subtree the fast search passes over, walked by the plain search
// from the same state, must fail no check and (unless the search was
// settled) leave bestCost as it was.
//
// Bytes: the first gives the city count (-1 to 10), the second how costs
// are drawn and which tuning the fast search runs with (so that every way
// it proves a subtree inert is fuzzed); then one byte per cost, except that
// a byte of 0xF0 or more is followed by two bytes taken as the raw 16-bit
// cost. Missing bytes give 0 (no leg).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "test_support/search_outcome.h"

namespace {

class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::int16_t drawCost(ByteSource& bytes, std::uint8_t style) {
    const std::uint8_t byte = bytes.next();
    if (byte >= 0xF0) {
        const std::uint16_t high = bytes.next();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | bytes.next()));
    }
    switch (style % 4) {
        case 0: return static_cast<std::int16_t>(byte % 10);                          // small, many missing legs
        case 1: return static_cast<std::int16_t>(byte % 26 - 5);                      // small, some negative
        case 2: return static_cast<std::int16_t>((byte % 64) * 512);                  // large: overflows
        default: return static_cast<std::int16_t>(byte % 2 == 0 ? 0 : 1 + byte / 2);  // sparse
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource bytes(data, size);
    Problem problem{};
    problem.cityCount = static_cast<std::int16_t>(bytes.next() % 12 - 1);
    const std::uint8_t style = bytes.next();
    const int n = problem.cityCount > 0 ? problem.cityCount : 0;
    for (int i = 0; i < n * n; ++i) problem.costs.push_back(drawCost(bytes, style));

    const auto tunings = tuningsToCompare();
    const SearchTuning& tuning = tunings[(style / 4) % tunings.size()].tuning;
    const SearchOutcome plain = solveInProcess(problem, SearchKind::plain);
    AuditFindings findings;
    const SearchOutcome fast = solveAudited(problem, tuning, findings);
    if (!(plain == fast) || findings.unsound != 0) {
        std::ostringstream report;
        report << "plain search: " << plain << "; fast search: " << fast;
        if (findings.unsound != 0) report << "; unsound pass-over, " << findings.firstUnsound;
        std::fprintf(stderr, "%s\n", report.str().c_str());
        std::abort();
    }
    return 0;
}
