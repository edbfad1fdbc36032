#pragma once
// Runs part of a test in a child process that a watchdog ends when it outlives its deadline, so that
// a part that hangs (a regression of a bound that keeps code from running without end) fails the test
// instead of hanging the suite. The part's expectations count in the child: the test fails unless the
// child ran the whole part, in time, with no failure.
//
//   RunInChildWithin(std::chrono::seconds(60), [] { EXPECT_FALSE(RunsForever()); });

#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

inline void RunInChildWithin(std::chrono::seconds deadline, const std::function<void()>& part)
{
  constexpr int kPartFailed = 1;
  constexpr int kPartThrew = 2;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_NE(child, -1) << "fork failed";
  if (child == 0) {
    // The watchdog: the alarm's signal ends the child.
    ::alarm(static_cast<unsigned>(deadline.count()));
    // An exception must end the child here: left to the test framework, the child would go on to run
    // the remaining tests of the program beside its parent.
    try {
      part();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "the part threw: %s\n", error.what());
      std::fflush(nullptr);
      ::_exit(kPartThrew);
    } catch (...) {
      std::fprintf(stderr, "the part threw\n");
      std::fflush(nullptr);
      ::_exit(kPartThrew);
    }
    std::fflush(nullptr);
    // _exit: the child must not run the parent's fixtures' destructors or end the test program.
    ::_exit(::testing::Test::HasFailure() ? kPartFailed : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << (WTERMSIG(status) == SIGALRM ? "the part did not end within its deadline"
                                                  : "the part ended by a signal")
                  << " (signal " << WTERMSIG(status) << ")";
    return;
  }
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kPartThrew)
    ADD_FAILURE() << "the part threw an exception (printed above)";
  else if (WEXITSTATUS(status) != 0)
    ADD_FAILURE() << "the part failed (its failures are printed above)";
}
