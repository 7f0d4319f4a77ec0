// The city limit, and sets of cities as bit masks: what the graph
// algorithms of the solver share, and nothing of the run-time's checks.
//
// Promise: a CitySet holds cities by index, 0 for city 1 up to
// MAX_CITIES - 1; every helper is a few instructions and never allocates.
// Cost: none beyond the bit operations.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

inline constexpr int MAX_CITIES = 20;

// A set of cities, bit i for the city at index i.
using CitySet = std::uint32_t;
static_assert(MAX_CITIES < 32, "a CitySet holds every city, with a bit to spare for shifts past the last");

// The set of the one city at `city`.
constexpr CitySet cityBit(int city) {
    assert(city >= 0 && city < MAX_CITIES);
    return CitySet{1} << city;
}

constexpr bool holdsCity(CitySet set, int city) {
    assert(city >= 0 && city < MAX_CITIES);
    return ((set >> city) & 1u) != 0;
}

// The cities at indices 0..count-1.
constexpr CitySet firstCities(int count) {
    assert(count >= 0 && count <= MAX_CITIES);
    return (CitySet{1} << count) - 1;
}

constexpr int citiesIn(CitySet set) {
    return std::popcount(set);
}

// The cities of a set in increasing order, as `for (const int city :
// citiesOf(set))`.
struct CityIterator {
    CitySet rest;

    constexpr int operator*() const { return std::countr_zero(rest); }
    constexpr CityIterator& operator++() {
        rest &= rest - 1;
        return *this;
    }
    friend constexpr bool operator==(CityIterator, CityIterator) = default;
};

struct CitiesOf {
    CitySet set;

    constexpr CityIterator begin() const { return CityIterator{set}; }
    constexpr CityIterator end() const { return CityIterator{0}; }
};

constexpr CitiesOf citiesOf(CitySet set) {
    return CitiesOf{set};
}
