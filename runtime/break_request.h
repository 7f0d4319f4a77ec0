// The console's break request (SIGINT). The handler only notes the request;
// the run ends on it (status 255, no message) inside the next file
// operation, or inside the one the request interrupts, never elsewhere.
#pragma once

// Installs the handler. A blocking open or read that the signal interrupts
// returns early instead of being restarted.
void installBreakHandler();

// Ends the run with status 255 when a break request is pending. Called by
// the channels around every host file call.
void actOnBreakRequest();

// From here on, break requests are ignored: the run is already ending.
void ignoreBreakRequests();
