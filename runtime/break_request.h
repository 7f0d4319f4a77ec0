// The console's break request (SIGINT). The handler only notes the request;
// the run ends on it (status 255, no message) inside the next file
// operation, or inside the one the request interrupts, never elsewhere.
//
// A program started with SIGINT ignored (as a background job of a shell
// without job control, or after `trap '' INT`) keeps it ignored, as shells
// expect: a SIGINT then changes nothing and the run goes on.
#pragma once

// Installs the handler, unless SIGINT is ignored. A blocking open or read
// that the signal interrupts returns early instead of being restarted.
void installBreakHandler();

// Ends the run with status 255 when a break request is pending. Called by
// the channels around every host file call.
void actOnBreakRequest();

// From here on, break requests are ignored: the run is already ending.
void ignoreBreakRequests();
