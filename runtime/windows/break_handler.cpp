#include "runtime/windows/break_handler.h"

#include "runtime/break_request.h"

// Windows calls the handler on a thread of its own, while the program goes
// on; the request waits for the program's next file operation.
BOOL WINAPI onConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    noteBreakRequest();
    return TRUE;
}

void installBreakHandler() {
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}
