/*
 * Sets up the run with startRun, then runs the solver within it.
 */
#include "runtime/startup.h"
#include "solver/driver.h"

int main() {
    startRun();
    runSolver();
}
