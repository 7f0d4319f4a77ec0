// How the benchmark writes its figures in Markdown.
#pragma once

#include <string>

// Two decimals: "12.34".
std::string fixed2(double value);
// Seconds as the options give them: "2 s".
std::string secondsText(double seconds);
// A time in milliseconds with two decimals, or "> LIMIT s" for CUT_OFF;
// durationText adds the unit: "12.34 ms".
std::string millisecondsText(double milliseconds, double limitSeconds);
std::string durationText(double milliseconds, double limitSeconds);
std::string mebibytes(long kibibytes);
// A multiple of the empty run, "1.26 x", or "cut off" for CUT_OFF.
std::string multipleText(double multiple);
// A target's verdict: "yes", or "**no**" to stand out.
std::string yesNo(bool holds);
