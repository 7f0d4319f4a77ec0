// The host-specific part of start-up: settings of the process that make
// every host failure reach the channels as an error number, instead of
// ending or halting the process before the run could end with its code.
//  - POSIX: SIGPIPE ignored, so that a write to a pipe that nobody reads
//    fails with EPIPE (code 32) like any refused write.
//  - Windows: no critical-error dialog, so that a drive that is not ready or
//    a write-protected medium fails the file operation at once with its
//    error number (codes 150..162) instead of waiting for an answer.
#pragma once

void prepareHostProcess();
