// Catches the end of a run in-process, so that tests and fuzz targets can
// drive the solver and the run-time support and see how a run ended instead
// of the process ending. Under the trap, the end of a run (normal or by a
// run-time error) leaves the stage at once and skips the end path: nothing
// is closed, no error line is printed, the process goes on.
#pragma once

#include <functional>
#include <optional>

#include "runtime/run_error.h"

// Runs `stage` with the trap set, and returns how the run ended, or nothing
// when `stage` returned without ending it. The run's end handler in place
// before is back afterwards, however `stage` was left.
std::optional<RunEnd> runUntilEnd(const std::function<void()>& stage);
