// The program with one console event delivered to its console control
// handler once the run has started, for the Windows host tests: Wine gives
// a program without a console no way to receive one. The event comes as
// Windows sends it, on a thread of its own, while the program waits; an
// event that the handler leaves unhandled ends the process as Windows'
// default handler does. Then the run goes on exactly as the real entry's.
//
//   route-solver-with-console-event EVENT
//
// EVENT is the event's number: 0 Ctrl+C, 1 Ctrl+Break, 2 closing the
// console, 5 logging off, 6 shutting down.
#include <windows.h>

#include <cstdlib>

#include "runtime/startup.h"
#include "runtime/windows/break_handler.h"
#include "solver/driver.h"

namespace {

DWORD WINAPI deliver(void* event) {
    if (!onConsoleControl(*static_cast<DWORD*>(event))) ExitProcess(STATUS_CONTROL_C_EXIT);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 125;
    DWORD event = static_cast<DWORD>(std::strtoul(argv[1], nullptr, 10));
    startRun();
    const HANDLE thread = CreateThread(nullptr, 0, deliver, &event, 0, nullptr);
    if (thread == nullptr) return 125;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    runSolver();
}
