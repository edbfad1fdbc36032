// The window toolkit for the whole test program: started before the first test, shut down after the last.

#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <string>

namespace {
class WxEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  }
  void TearDown() override { ShutdownWxRuntime(); }
};

[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);
}  // namespace
