/*
 * Checks RunProgram against real system commands: argument passing, exit statuses, the working
 * folder and the deadline.
 */
#include "tests/support/RunProgram.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(RunProgram, CollectsTheOutputAndStatusWithoutAShell)
{
  // printf reuses its format for each further argument, so two arguments give two pieces ending in
  // a bar.
  const auto run = RunProgram({"printf", "%s|", "a b", "$HOME;`x`"}, 30s);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.output, "a b|$HOME;`x`|") << "arguments reach the program as they are";
  EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}, 30s).status, 3);
  EXPECT_EQ(RunProgram({"quenda-no-such-program"}, 30s).status, 127);
}

TEST(RunProgram, RunsInTheFolderGiven)
{
  const TempFolder folder;
  // Both -P and canonical resolve symbolic links, so a linked temporary folder still compares
  // equal.
  EXPECT_EQ(RunProgram({"pwd", "-P"}, 30s, folder.Path()).output,
            std::filesystem::canonical(folder.Path()).string() + "\n");
}

TEST(RunProgram, EndsAProgramAndWhatItStartedAtTheDeadline)
{
  const auto start = std::chrono::steady_clock::now();
  // The shell starts a child that keeps the output open; both are ended.
  const auto run = RunProgram({"sh", "-c", "echo begun; sleep 60 & sleep 60"}, 1s);
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.output, "begun\n");
  // Waiting for either sleep would take sixty seconds and fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
