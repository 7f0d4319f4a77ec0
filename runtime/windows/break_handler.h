// The break request on Windows: the console control handler that
// installBreakHandler registers (see runtime/break_request.h).
#pragma once

#include <windows.h>

// Notes Ctrl+C and Ctrl+Break and reports them handled, so that Windows
// does not end the process; leaves every other event (closing the console,
// logging off, shutting down) to the default end, unnoted.
BOOL WINAPI onConsoleControl(DWORD event);
