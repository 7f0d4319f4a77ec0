/*
 * Copies formatErrorLine's text into a string, and gives an empty string for code 0.
 */
#include "test_support/error_line.h"

#include "runtime/run_error.h"

std::string errorLine(std::uint16_t code, CheckSite site) {
    if (code == 0) return "";
    const ErrorLine line = formatErrorLine(code, site);
    return std::string(line.text, static_cast<std::size_t>(line.length));
}
