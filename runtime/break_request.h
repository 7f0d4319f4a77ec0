// The console's break request. The host's handler only notes the request;
// the run ends on it (status 255, no message) inside the next file
// operation, or inside the one the request interrupts, never elsewhere.
//
// How each host delivers it (runtime/posix/break_handler.cpp,
// runtime/windows/break_handler.cpp):
//  - POSIX: SIGINT. A program started with SIGINT ignored (as a background
//    job of a shell without job control, or after `trap '' INT`) keeps it
//    ignored, as shells expect: a SIGINT then changes nothing and the run
//    goes on. A blocking open or read that the signal interrupts returns
//    early instead of being restarted.
//  - Windows: Ctrl+C and Ctrl+Break, through a console control handler.
//    Windows itself withholds Ctrl+C from a program started with it
//    disabled (in a new process group, or by a parent that ignores it);
//    Ctrl+Break always arrives. Closing the console, logging off and
//    shutting down keep their default end.
#pragma once

// Installs the host's handler.
void installBreakHandler();

// Notes a break request; all the host's handler does. Safe in a signal
// handler and from another thread.
void noteBreakRequest();

// Ends the run with status 255 when a break request is pending. Called by
// the channels around every host file call.
void actOnBreakRequest();

// From here on, break requests are ignored: the run is already ending.
void ignoreBreakRequests();
