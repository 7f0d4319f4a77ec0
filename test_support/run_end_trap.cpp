/*
 * Turns the end of a run into a C++ exception. runUntilEnd installs a throwing handler for its
 * duration, catches the throw and returns the RunEnd it carries. The RAII trap restores the
 * previous handler on any exit.
 */
#include "test_support/run_end_trap.h"

namespace {

struct RunEnded {
    RunEnd end;
};

void throwRunEnd(const RunEnd& end) {
    throw RunEnded{end};
}

// Installs the throwing handler for as long as it lives.
class RunEndTrap {
public:
    RunEndTrap() : previous_(setRunEndHandler(throwRunEnd)) {}
    ~RunEndTrap() { setRunEndHandler(previous_); }
    RunEndTrap(const RunEndTrap&) = delete;
    RunEndTrap& operator=(const RunEndTrap&) = delete;

private:
    RunEndHandler previous_;
};

}  // namespace

std::optional<RunEnd> runUntilEnd(const std::function<void()>& stage) {
    const RunEndTrap trap;
    try {
        stage();
    } catch (const RunEnded& ended) {
        return ended.end;
    }
    return std::nullopt;
}
