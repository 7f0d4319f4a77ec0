// A GoogleTest parameter name from a case's readable name: blanks become
// underscores, since test names may hold only letters, digits and '_'.
#pragma once

#include <string>

inline std::string testNameFrom(std::string name) {
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
}
