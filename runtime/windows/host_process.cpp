/*
 * Makes failing file access return errors rather than show system message boxes.
 */
#include "runtime/host_process.h"

#include <windows.h>

void prepareHostProcess() {
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}
