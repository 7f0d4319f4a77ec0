// The text a run prints on standard output when it ends with `code` at
// `site`: the run-time error line, or nothing for a normal end (code 0).
#pragma once

#include <cstdint>
#include <string>

#include "runtime/check_site.h"

std::string errorLine(std::uint16_t code, CheckSite site);
