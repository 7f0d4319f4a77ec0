#include "benchmarks/counter_fields.h"

#include <cstddef>
#include <iterator>

namespace {

// Stands for any one field's value in an aggregate's initialiser.
struct AnyField {
    template <typename T>
    constexpr operator T() const noexcept;
};

// The number of fields of an aggregate of plain fields: the most
// initialisers it takes.
template <typename Aggregate, typename... Fields>
constexpr std::size_t fieldCount() {
    if constexpr (requires { Aggregate{Fields{}..., AnyField{}}; }) {
        return fieldCount<Aggregate, Fields..., AnyField>();
    } else {
        return sizeof...(Fields);
    }
}

static_assert(fieldCount<SearchCounters>() == std::size(COUNT_FIELDS) + std::size(FLAG_FIELDS),
              "name every field of SearchCounters in COUNT_FIELDS or FLAG_FIELDS");

}  // namespace

std::vector<std::string> fallbacksReached(const SearchCounters& counters) {
    std::vector<std::string> reached;
    for (const auto& [name, field] : FLAG_FIELDS) {
        if (name.ends_with("AsFallback") && counters.*field) reached.emplace_back(name);
    }
    return reached;
}
