// Start-up of a run: no I/O failure pending, the break handler in place
// (unless SIGINT was ignored at start: see runtime/break_request.h), SIGPIPE
// ignored (a write to a pipe without reader is a refused write, code 32),
// and the two standard channels bound to the console and open. All other
// program state starts as zero because it has static storage.
#pragma once

void startRun();
