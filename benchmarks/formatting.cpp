/*
 * Formats the benchmark's figures as short text for its Markdown report. The time and multiple
 * formatters compare exactly against CUT_OFF, so a cut-off run prints as "> LIMIT s" or "cut off"
 * instead of a number.
 */
#include "benchmarks/formatting.h"

#include <cstdio>
#include <sstream>

#include "benchmarks/timing.h"

std::string fixed2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string secondsText(double seconds) {
    std::ostringstream text;
    // Default stream format: 2 gives "2 s", 0.5 gives "0.5 s".
    text << seconds << " s";
    return text.str();
}

std::string millisecondsText(double milliseconds, double limitSeconds) {
    return milliseconds == CUT_OFF ? "> " + secondsText(limitSeconds) : fixed2(milliseconds);
}

std::string durationText(double milliseconds, double limitSeconds) {
    // The cut-off text already carries "s", so " ms" is added only to numbers.
    return milliseconds == CUT_OFF ? millisecondsText(milliseconds, limitSeconds) : fixed2(milliseconds) + " ms";
}

std::string mebibytes(long kibibytes) {
    // For example, 38912 KiB divided by 1024 gives "38.00".
    return fixed2(static_cast<double>(kibibytes) / 1024.0);
}

std::string multipleText(double multiple) {
    return multiple == CUT_OFF ? "cut off" : fixed2(multiple) + " x";
}

std::string yesNo(bool holds) {
    return holds ? "yes" : "**no**";
}
