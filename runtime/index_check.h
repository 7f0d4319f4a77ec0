// The program's range check (error 201): a 32-bit value against an
// inclusive range. The solver checks every subscript against 1..MAX_CITIES
// and every value read against the Int16 range before storing it.
//
// Cost: two comparisons and a never-taken branch per check.
#pragma once

#include <cstdint>

#include "runtime/check_site.h"
#include "runtime/run_error.h"

// Returns when lo <= value <= hi; otherwise ends the run with error 201 at
// `site`.
inline void checkIndex(std::int32_t value, std::int32_t lo, std::int32_t hi, CheckSite site) {
    if (value < lo || value > hi) {
        runError(RunErrorCode::RANGE_CHECK_ERROR, site);
    }
}
