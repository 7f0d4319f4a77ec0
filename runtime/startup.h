// Start-up of a run: no I/O failure pending, the break handler in place
// (runtime/break_request.h), the host's own settings of the process
// (runtime/host_process.h), and the two standard channels bound to the
// console and open. All other program state starts as zero because it has
// static storage.
#pragma once

void startRun();
