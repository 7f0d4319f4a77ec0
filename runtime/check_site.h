// The identity of one check in the program: the segment:offset pair that a
// run-time error line prints as its location.
//
// Every place that can fail a check owns one constant of this type, so two
// failures can be compared (by tests and tools) without reading any text,
// and a location never moves when unrelated code is edited.
#pragma once

#include <cstdint>

struct CheckSite {
    std::uint16_t segment;
    std::uint16_t offset;

    friend constexpr bool operator==(CheckSite, CheckSite) = default;
};
