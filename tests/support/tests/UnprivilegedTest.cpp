#include "tests/support/Unprivileged.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

TEST(Unprivileged, ThePartRunsAsAnotherUserThanTheSuperuser)
{
  RunUnprivileged({}, [] { EXPECT_NE(::geteuid(), 0u); });
}

// A throwing part fails the test in the parent; the child ends there instead of running the
// program's other tests (which would print them twice and could pass what failed).
TEST(Unprivileged, APartThatThrowsFailsTheTestAndEndsTheChild)
{
  EXPECT_NONFATAL_FAILURE(RunUnprivileged({}, [] { throw std::runtime_error("refused"); }), "threw an exception");
}

}  // namespace
