#include <gtest/gtest.h>

#include "tests/program_run.h"

namespace {

TEST(EndToEnd, FourCityExampleWritesItsCost) {
    const ProgramRun run = runOnInput("4\n0 10 15 20\n5 0 9 10\n6 13 0 12\n8 8 9 0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.outputFile, "35");
}

}  // namespace
